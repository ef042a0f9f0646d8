#pragma once

// The right column of the MODULES screen: one module's state, what it is, the tab it adds,
// what it needs and costs, its own settings, its buttons and downloads, its link and dates.

#include <optional>
#include <string>
#include <string_view>

#include "modules/module_records.h"
#include "screens/modules/module_figures.h"

namespace korvane {

class ModulesScreen;

// The title of the tab the module adds beyond what its requirements add; none when it adds
// none. Worked out once per module and module generation (it builds the module tabs of two
// trial records), window thread only.
std::optional<std::string> tab_added_by_module(std::span<const Module> list, std::string_view id);

// A button of the detail's own: 8.2 points a byte + 28 wide, 32 high.
bool text_button(std::string_view text, bool secondary);

// Whether a Fetched module of the closure failed its last download, or is kept without its pack.
bool closure_download_failed(const Module& module, const ModulesScreen& screen);

void module_status_row(const Module& module, ModuleState state, bool needs_download, bool download_failed);
void added_tab_row(std::string_view title);
void module_action_buttons(ModuleState state, bool needs_download, bool download_failed, const Module& module,
                           ModulesScreen& screen);
void module_detail_panel(const Module& module, ModuleState state, ModulesScreen& screen);

}  // namespace korvane
