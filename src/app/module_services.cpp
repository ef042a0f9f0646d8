#include "app/module_services.h"

#include "modules/module_list.h"
#include "screens/kvl/user_screens.h"

namespace korvane {

std::vector<ModuleTab> module_tabs(const Installed& installed) {
    std::vector<ModuleTab> out;
    if (module_enabled(installed, "kvl")) {
        Module kvl_module;
        kvl_module.id = "kvl";
        if (const Module* m = find_module(init_module_list(), "kvl")) kvl_module = *m;
        for (auto& screen : kvl::user_screen_tabs()) out.push_back({kvl_module, std::move(screen)});
    }
    return out;
}

}  // namespace korvane
