#include "app/module_services.h"

namespace korvane {

std::vector<ModuleTab> module_tabs(const Installed&) { return {}; }

}  // namespace korvane
