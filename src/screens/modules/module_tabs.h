#pragma once

// The screens that enabled modules add, in a fixed order whatever order they were turned on
// in: CIRCUIT, LOOK, then STUDIO and one tab per screen of the user's document. Every call
// makes fresh objects (and reads look.json and the document again), so a rebuild starts each
// module screen's own state over.
//
//   for (auto& tab : module_tabs(read_installed())) place(std::move(tab.screen));

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "modules/module_records.h"
#include "screens/screen.h"

namespace korvane {

// A tab that an enabled module adds: the module's entry and the screen object it owns.
struct ModuleTab {
    Module module;
    std::unique_ptr<Screen> screen;
};

// Appends the screen under the module's entry when the list has one; otherwise drops it.
void push_module_tab(std::vector<ModuleTab>& tabs, std::span<const Module> list, std::string_view id,
                     std::unique_ptr<Screen> screen);

std::vector<ModuleTab> module_tabs(const Installed& installed);
// The same objects without their module entries.
std::vector<std::unique_ptr<Screen>> module_screen_objects(const Installed& installed);

}  // namespace korvane
