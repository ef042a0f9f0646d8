#pragma once

// The LAN pieces of the window: the top bar's LAN button, the ON AIR layout that stands in
// for the screens while this copy is on air, and the sharing window, a modal dialog over
// the main window that turns sharing and watching on and off and picks the addresses.

#include <expected>
#include <functional>
#include <string>

#include "config/app_config.h"
#include "screens/sharing/sharing_model.h"
#include "ui/colour.h"

namespace korvane {

struct LiveState;

struct LanButtonLook {
    std::string label;
    ui::Rgba8 colour;
};
LanButtonLook show_lan_button(LiveState& live);
// The width the top bar reserves for the button, without the gap beside it.
float lan_button_width(const LanButtonLook& look);
// Draws it at the cursor; true when it was clicked.
bool draw_lan_button(const LanButtonLook& look, float width);
// What a click does: opens the window with this machine's addresses and the driver's name.
void open_sharing_from_button(SharingWindowState& state, LiveState& live);

// The ON AIR layout in place of the current screen.
void onair_layout(LiveState& live);

// Reading and writing config.json on close; the program's own file unless a test says.
struct ConfigAccess {
    std::function<std::expected<AppConfig, std::string>()> load;
    std::function<std::expected<void, std::string>(const AppConfig&)> save;
};
ConfigAccess program_config_access();

// Once a frame, after the screens; does nothing while the window is closed.
void sharing_window(SharingWindowState& state, LiveState& live, const ConfigAccess& config = program_config_access());

}  // namespace korvane
