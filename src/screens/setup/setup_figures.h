#pragma once

// What the SETUP screen shows, worked out without a window: the details of a setup, the
// rows of the cloud's car list, the car an install goes into and the line that says so.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/registry.h"
#include "net/setup_cloud.h"
#include "games/car_setup.h"

namespace korvane {

// The status text without Unicode white space at either end, or the fallback when nothing
// is left.
std::string status_text_or(std::string_view status, std::string_view fallback);

struct SetupDetailRow {
    std::string_view caption;
    std::string value;
    bool note = false;  // drawn small and faint (NOTES)
};

// NAME, CAR, SOURCE, AUTHOR and CREDITS when set, FUEL, PRESSURES, BRAKE BIAS, LIMITER,
// NOTES when set.
std::vector<SetupDetailRow> setup_detail_rows(const CarSetup& setup);

// "car_a  (12)".
std::string cloud_car_label(const ManifestItem& item);

// The car clicked last in the cloud's list, "unknown" when the index is past the manifest.
std::string cloud_car_at(const std::vector<ManifestItem>& manifest, std::size_t index);

// The car an install goes into: the driven one, else the cloud car.
std::string install_target_car(std::string_view live_car, std::string_view cloud_car);

// `writes "Jo_Race__Wet.ini" into ks_car`: the file the install would write.
std::string install_preview(const CarSetup& setup, std::string_view target_car);

// The reading's word when there is a reading, else the game row's.
bool game_keeps_setups(std::optional<bool> reading_says, const GameInfo& row);

// The SETUPS panel's sentence for a game that keeps none.
std::string no_setups_sentence(std::string_view game_name);
inline constexpr std::string_view k_no_setups_note =
    "Said rather than shown as an empty list: a list with nothing in it reads as \"you have no setups\", "
    "which is a different claim and a wrong one.";

}  // namespace korvane
