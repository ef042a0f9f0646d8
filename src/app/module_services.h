#pragma once

// What the shell needs of the modules: which are enabled, the counter that says
// the set changed, and the screens that enabled modules add. Until the module
// catalogue and packs are built, no module is installed and nothing changes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/generation.h"
#include "screens/screen.h"

namespace korvane {

struct Installed {
    std::vector<std::string> downloaded;
    std::vector<std::string> enabled;
    std::vector<std::string> disabled;
};

// One entry of the module catalogue, as far as the shell shows it.
struct Module {
    std::string id;
    std::string name;
    std::string summary;
};

// A tab that an enabled module adds: the module and a fresh screen object.
struct ModuleTab {
    Module module;
    std::unique_ptr<Screen> screen;
};

enum class CalloutWhen { Serious, Worth, Everything };
enum class CalloutMuch { Line, Whole };

struct CalloutSettings {
    CalloutWhen when = CalloutWhen::Worth;
    CalloutMuch much = CalloutMuch::Line;
};

bool module_enabled(const Installed& installed, const std::string& id);

Installed read_installed();
std::vector<ModuleTab> module_tabs(const Installed& installed);
void start_catalogue_fetch();
void start_module_downloads(const Installed& installed);
CalloutSettings read_callout_settings();

}  // namespace korvane
