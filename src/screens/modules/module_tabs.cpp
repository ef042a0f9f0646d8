#include "screens/modules/module_tabs.h"

#include "screens/circuit/circuit_tab.h"
#include "modules/installed.h"
#include "modules/module_list.h"
#include "screens/kvl/user_screens.h"
#include "screens/look/look_screen.h"

namespace korvane {

namespace {

using TabMaker = std::vector<std::unique_ptr<Screen>> (*)();

struct TabMakerEntry {
    std::string_view id;
    TabMaker make;
};

// One maker per module that adds tabs, in the order its tabs come; a module without a maker
// adds none.
constexpr TabMakerEntry k_tab_makers[] = {
    {"circuit", &circuit::circuit_tab_screens},
    {"look", &look_tab_screens},
    {"kvl", &kvl::user_screen_tabs},
};

}  // namespace

void push_module_tab(std::vector<ModuleTab>& tabs, std::span<const Module> list, std::string_view id,
                     std::unique_ptr<Screen> screen) {
    const Module* module = find_module(list, id);
    if (module == nullptr || !screen) return;
    tabs.push_back({*module, std::move(screen)});
}

std::vector<ModuleTab> module_tabs(const Installed& installed) {
    const std::span<const Module> list = init_module_list();
    std::vector<ModuleTab> out;
    for (const TabMakerEntry& maker : k_tab_makers) {
        if (maker.make == nullptr || !module_enabled(installed, maker.id)) continue;
        for (auto& screen : maker.make()) push_module_tab(out, list, maker.id, std::move(screen));
    }
    return out;
}

std::vector<std::unique_ptr<Screen>> module_screen_objects(const Installed& installed) {
    std::vector<std::unique_ptr<Screen>> out;
    for (auto& tab : module_tabs(installed)) out.push_back(std::move(tab.screen));
    return out;
}

}  // namespace korvane
