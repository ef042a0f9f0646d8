#pragma once

// What the NOW tab's seven panels show, worked out from the newest reading without a window:
// each value's text, whether the game reports it at all, and for the coloured temperatures
// and slips the window it is judged against. The panel bodies only draw these.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kvl/colour_words.h"
#include "engineer/temperature_windows.h"
#include "telemetry/reading.h"

namespace korvane {

// A temperature coloured against its window by temperature_colour: cold below it, good inside,
// warning above within the tolerance, alarm beyond it, muted for no reading.
struct Band {
    float value = 0.0f;
    kvl::BandWindow window;
    float tolerance = 0.0f;
};

struct NowCell {
    std::string text;
    bool missing = false;  // the game does not report it: "—" in weak text
    std::optional<Band> band;
};

struct CaptionCell {
    std::string_view caption;
    NowCell value;
};

inline constexpr std::array<std::string_view, 4> k_wheel_names{"FL", "FR", "RL", "RR"};

// One row per wheel: CORE, PRESSURE, TREAD I/M/O, WEAR.
inline constexpr std::array<std::string_view, 5> k_tyres_headings{"", "CORE", "PRESSURE", "TREAD I/M/O", "WEAR"};
std::array<std::array<NowCell, 4>, 4> now_tyres_rows(const Reading& r, const TemperatureWindows& w);

// One row per wheel: TEMPERATURE, PAD, DISC.
inline constexpr std::array<std::string_view, 4> k_brakes_headings{"", "TEMPERATURE", "PAD", "DISC"};
std::array<std::array<NowCell, 3>, 4> now_brakes_rows(const Reading& r, const TemperatureWindows& w);

// One row per wheel: LOAD, SLIP, CAMBER, TRAVEL.
inline constexpr std::array<std::string_view, 5> k_grip_headings{"", "LOAD", "SLIP", "CAMBER", "TRAVEL"};
std::array<std::array<NowCell, 4>, 4> now_grip_rows(const Reading& r);

std::array<CaptionCell, 8> now_chassis_lines(const Reading& r);
std::array<CaptionCell, 8> now_electronics_lines(const Reading& r);
std::array<CaptionCell, 8> now_lap_lines(const Session& s);
std::array<CaptionCell, 6> now_conditions_lines(const Reading& r);

// The brake window of a reference: good from 0.42 × r to r, warning within 0.22 × r.
Band brake_band(float temperature_c, float reference_c);

}  // namespace korvane
