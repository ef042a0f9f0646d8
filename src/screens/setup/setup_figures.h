#pragma once

// What the SETUP screen shows, worked out without a window: the details of a setup, the
// rows of the cloud's car list, the car an install goes into and the line that says so.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "games/registry.h"
#include "setups/setup_install.h"
#include "net/setup_cloud.h"
#include "games/car_setup.h"
#include "setups/setup_cloud_shared.h"

namespace korvane {

// The status text without Unicode white space at either end, or the fallback when nothing
// is left.
std::string status_text_or(std::string_view status, std::string_view fallback);

struct SetupDetailRow {
    std::string_view caption;
    std::string value;
    bool note = false;  // drawn small and faint (NOTES)
};

// NAME, CAR, SOURCE, AUTHOR and CREDITS when set, FILE for a file on disk, FUEL, PRESSURES
// (in `unit`), BRAKE BIAS, LIMITER (the game keeps it as a percentage of the car's own
// limit), NOTES when set.
std::vector<SetupDetailRow> setup_detail_rows(const CarSetup& setup, PressureUnit unit = PressureUnit::Psi);

// The four pressures of a setup file (whole psi) in the unit: "26.0 / 26.0 / 25.0 / 25.0 psi".
std::string setup_pressures_text(const CarSetup& setup, PressureUnit unit);

// "car_a  (12)".
std::string cloud_car_label(const ManifestItem& item);

// The car clicked last in the cloud's list, "unknown" when the index is past the manifest.
std::string cloud_car_at(const std::vector<ManifestItem>& manifest, std::size_t index);

// `writes "Jo_Race__Wet.ini" into <setups>/ks_car/downloaded`: what the press will do.
std::string install_preview(const InstallPlan& plan);
// Said under the preview when the setup's car is not the one driven; none otherwise.
std::optional<std::string> other_car_note(std::string_view install_car, std::string_view live_car);

// The CARS panel while the manifest is empty: still reaching the cloud, or why it cannot
// be had and when it is asked again.
struct CarsStatus {
    std::string text;
    bool failed = false;
    std::string next_try;  // "trying again in 8 s", "trying again now…"; empty unless failed
};
CarsStatus cars_status(const std::optional<ManifestFailure>& failure, std::string_view cloud_error,
                       Clock::time_point now);

// An outcome or fetch text that reports a failure ("Err: …", "Fetch failed: …").
bool is_failure_status(std::string_view status);

// SETUPS ON DISK with no car driven: which cars have setups on disk, when any do.
std::string no_car_text(const SetupsFolderView& view);

// The reading's word when there is a reading, else the game row's.
bool game_keeps_setups(std::optional<bool> reading_says, const GameInfo& row);

// The SETUPS panel's sentence for a game that keeps none.
std::string no_setups_sentence(std::string_view game_name);
inline constexpr std::string_view k_no_setups_note =
    "Said rather than shown as an empty list: a list with nothing in it reads as \"you have no setups\", "
    "which is a different claim and a wrong one.";

}  // namespace korvane
