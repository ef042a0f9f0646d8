#pragma once

// Small stand-ins for what the LAN sharing will draw, so the frame has its LAN
// button and its on-air body from the first build.
// Each goes when its own subsystem lands.

#include <optional>
#include <string>
#include <vector>

#include "ui/colour.h"

namespace korvane {

struct LiveState;

// The LAN sharing window's state, owned by the application.
struct SharingWindowState {
    bool open = false;
    bool guide_requested = false;
    bool first_use = false;
    std::vector<std::string> local_addresses;
    std::string driver_name;
    std::optional<std::string> note;
};

struct LanButtonLook {
    std::string label;
    ui::Rgba8 colour;
};

// The LAN button's caption and colour from the mode in force.
LanButtonLook show_lan_button(LiveState& live);

// The view that stands in for the screens while this copy is on air.
void onair_view(LiveState& live);

}  // namespace korvane
