#pragma once

// The list of screens: the eleven built-in ones in their fixed order, then the
// screens that enabled modules add. A module screen naming a screen in its
// "instead of" line takes that screen's place.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/installed.h"
#include "screens/modules/module_tabs.h"
#include "screens/screen.h"
#include "widgets/tabs.h"

namespace korvane {

using ScreenList = std::vector<std::unique_ptr<Screen>>;

// The module entries are exactly the screens appended at the end of the list,
// in the same order, so a menu entry always opens the screen it names.
struct ScreenListBuild {
    ScreenList screens;
    std::vector<ModuleTabEntry> module_tab_entries;
};

struct ScreenTabs {
    std::string title;
    std::vector<std::string> tabs;
};

// The game the program reads: Assetto Corsa, whatever was asked for.
std::string default_game_id(std::string_view requested);

ScreenList build_builtin_screens();

ScreenListBuild merge_module_screens(ScreenList builtins, std::vector<ModuleTab> module_screens);

ScreenListBuild build_screen_list(const Installed& installed);

// After a rebuild: each new screen takes over from the old one of the same title what the
// user had not saved there.
void take_over_screens(ScreenList& fresh, ScreenList& before);

// After a rebuild: the first screen with the remembered title, else MODULES,
// else the first.
unsigned find_current_screen(const ScreenList& screens, const std::optional<std::string>& title);

// Built once, on first use, from one run of build_builtin_screens.
const std::vector<std::string>& builtin_screen_titles();
const std::vector<ScreenTabs>& builtin_screen_tabs();

// Hands builtin_screen_tabs to the screen language, which checks `instead of` lines against
// it; called once when the application is created.
void publish_builtin_tabs();

}  // namespace korvane
