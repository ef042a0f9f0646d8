#pragma once

// The SETUP screen's panels, drawn from the frame's copies.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "games/setup_operations.h"
#include "screens/setup/setup_screen.h"

namespace korvane {

// Two columns, 16 px and 6 px apart: a faint caption and its value per row.
void setup_details_grid(const CarSetup& setup, PressureUnit unit);

// The one panel of a game that keeps no setups.
void no_setups_panel(std::string_view game_name);

// SETUPS ON DISK and DETAILS; `folder` names the cars with setups while none is driven.
void on_disk_tab(SetupChoices& choices, const std::string& car, const std::vector<CarSetup>& setups,
                 const SetupsFolderView& folder, PressureUnit unit);

// CARS, SETUPS and INSTALL; a click on a car starts its fetch. `now` times the next try of
// a manifest that failed.
struct CloudTabInput {
    const std::vector<ManifestItem>& manifest;
    const std::string& live_car;
    const SetupOperations* ops;
    PressureUnit unit;
    Clock::time_point now;
};
void setup_cloud_tab(SetupChoices& choices, const std::shared_ptr<SetupCloudShared>& shared, const CloudTabInput& in);

// A scroll area of selectable rows at 14 px, as tall as its rows up to max_height (at a text
// scale of 1); answers the row clicked in this frame.
std::optional<std::size_t> selectable_list(const char* id, std::span<const std::string> labels,
                                           std::optional<std::size_t> selected, float max_height);

}  // namespace korvane
