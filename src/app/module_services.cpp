#include "app/module_services.h"

#include <algorithm>

namespace korvane {

bool module_enabled(const Installed& installed, const std::string& id) {
    return std::ranges::find(installed.enabled, id) != installed.enabled.end();
}

Installed read_installed() { return {}; }

std::vector<ModuleTab> module_tabs(const Installed&) { return {}; }

void start_catalogue_fetch() {}

void start_module_downloads(const Installed&) {}

CalloutSettings read_callout_settings() { return {}; }

}  // namespace korvane
