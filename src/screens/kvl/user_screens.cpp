#include "screens/kvl/user_screens.h"

#include <fmt/format.h>

#include <optional>

#include "kvl/document.h"
#include "kvl/slots.h"
#include "modules/generation.h"
#include "modules/module_list.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/prepare.h"
#include "screens/kvl/studio.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/panel.h"
#include "widgets/readouts.h"

namespace korvane::kvl {
namespace {

void warning_paragraph(std::string_view text) { ui::label(text, ui::coloured_style(11.0f, ui::look_warning())); }

void prepare_and_draw(UserScreenTab& tab, LiveState& live, std::size_t screen_index) {
    const std::optional<Sample> sample = prepare_screen(tab, live);
    draw_screen(tab, screen_index, sample ? &*sample : nullptr, app_slot_store());
}

struct SubtabCache {
    std::uint64_t generation = 0;
    UserScreenTab tab;
};

}  // namespace

std::string module_banner_text(std::string_view name, std::string_view version) {
    return fmt::format("this screen is not part of the program — it comes from \"{}\" v{}, and MODULES is where to "
                       "turn it off",
                       name, version);
}

void module_screen_banner(const Module& module) {
    const float size = 11.0f;
    ui::label("MODULE", ui::strong_style(size, ui::look_accent()), ui::Wrap::No);
    ImGui::SameLine();
    ui::label(module_banner_text(module.name, module.version), ui::weak_style(size));
}

std::string tab_replaced_text(std::string_view screen) {
    return fmt::format(
        "You are looking at a screen you wrote, standing where {0} was. Everything the program drew on that tab — "
        "and everything it would have told you there — is not here while this is.\nTake the `instead of {0}` line "
        "out of your document in STUDIO → SCREENS, and {0} comes back.",
        screen);
}

std::string subtab_replaced_text(std::string_view screen, std::string_view sub_tab) {
    return fmt::format(
        "You are looking at a screen you wrote, standing where {0} → {1} was. Take the `instead of {0} / {1}` line "
        "out of your document in STUDIO, and it comes back. The other sub-tabs above are untouched.",
        screen, sub_tab);
}

void UserScreenTabScreen::ui(LiveState& live) { user_screen_ui(tab_, live); }

void user_screen_ui(UserScreenTab& tab, LiveState& live) {
    if (!tab.stands_in_for) {
        if (const Module* m = find_module(init_module_list(), "kvl")) {
            widgets::show_tinted_card([&] { module_screen_banner(*m); });
        }
    } else {
        const std::string text = tab_replaced_text(*tab.stands_in_for);
        widgets::panel("THIS IS NOT THE PROGRAM'S SCREEN", [&] { warning_paragraph(text); });
        ui::add_space(10.0f);
    }
    prepare_and_draw(tab, live, tab.screen_index);
}

std::vector<std::unique_ptr<Screen>> user_screen_tabs() {
    const DocumentStatements statements = read_statements(load_document());
    const std::size_t count = tab_owning_screens(statements).size();
    std::vector<std::unique_ptr<Screen>> out;
    out.reserve(count + 1);
    out.push_back(std::make_unique<StudioScreen>());
    for (std::size_t j = 0; j < count; ++j) out.push_back(std::make_unique<UserScreenTabScreen>(compile_saved_screen(j)));
    return out;
}

bool user_subtab(LiveState& live, std::string_view screen_title, std::string_view sub_tab, bool enabled) {
    if (!enabled) return false;
    thread_local std::optional<SubtabCache> cache;
    const std::uint64_t generation = module_generation.load();
    if (!cache || cache->generation != generation) {
        cache.reset();
        cache.emplace(SubtabCache{generation, compile_saved_screen(0)});
    }
    const auto& screens = cache->tab.document.statements.screens;
    std::size_t found = screens.size();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].replaces && screens[i].replaces_sub_tab && *screens[i].replaces == screen_title &&
            *screens[i].replaces_sub_tab == sub_tab) {
            found = i;
            break;
        }
    }
    if (found == screens.size()) return false;
    const std::string text = subtab_replaced_text(screen_title, sub_tab);
    widgets::panel("THIS IS NOT THE PROGRAM'S SUB-TAB", [&] { warning_paragraph(text); });
    ui::add_space(10.0f);
    prepare_and_draw(cache->tab, live, found);
    return true;
}

}  // namespace korvane::kvl
