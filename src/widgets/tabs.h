#pragma once

// The two tab rows: the screen tabs of the top bar (one text tab per built-in
// screen, plus a hover menu of the screens that modules add, with a sliding
// accent line under the current one) and the smaller sub-tab bar a screen draws
// above its content. Both draw into the current ImGui window at the cursor.
//
//   unsigned chosen = current;
//   screen_tabs({titles, 14, 20, current, &chosen, weak, accent, menu_label, entries});
//   tab = sub_tab_bar(names, tab);

#include <optional>
#include <span>
#include <string>

#include "ui/colour.h"

namespace korvane {

// A module screen that stands in for no built-in screen, as the menu lists it.
struct ModuleTabEntry {
    std::string title;
    std::string module_name;
    std::string module_summary;
};

struct ScreenTabsInput {
    std::span<const std::string> titles;  // the built-in screens, in order
    float font_size = 14.0f;
    float extra_width = 20.0f;  // added to each tab's text width
    unsigned current = 0;
    unsigned* chosen = nullptr;  // written: 0..n−1 a built-in, n + i the i-th module screen
    ui::Rgba8 label_colour;
    ui::Rgba8 accent;
    std::optional<std::string> menu_label;  // present only when modules add screens
    std::span<const ModuleTabEntry> entries;
};

void screen_tabs(const ScreenTabsInput& in);

// The menu's body; answers the entry clicked in this frame.
std::optional<std::size_t> module_tabs_menu(std::span<const ModuleTabEntry> entries);

// One row of sub-tabs and 10 px under it; answers the current index unless a tab
// was clicked in this frame.
unsigned sub_tab_bar(std::span<const std::string> names, unsigned current);

}  // namespace korvane
