#pragma once

// The screens that enabled modules add: with the screen language on, one tab per screen of
// the kept document that owns a tab.

#include <memory>
#include <vector>

#include "modules/installed.h"
#include "modules/module_records.h"
#include "screens/screen.h"

namespace korvane {

// A tab that an enabled module adds: the module and a fresh screen object.
struct ModuleTab {
    Module module;
    std::unique_ptr<Screen> screen;
};

std::vector<ModuleTab> module_tabs(const Installed& installed);

}  // namespace korvane
