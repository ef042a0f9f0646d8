#pragma once

// What the RECORDS screen shows, worked out without a window: the reference a lap is
// measured against, the bars of this session's laps, and the figures of TODAY and WHAT YOU
// HAVE ALREADY SHOWN. Colours are roles; the panels turn them into the look's colours.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/records_store.h"
#include "telemetry/reading.h"
#include "ui/tone.h"

namespace korvane {

// What the screen copies of each lap of the session under the lock.
struct LapTimes {
    std::uint32_t number = 0;
    std::int32_t time_ms = 0;  // 0 or less: not timed
    std::array<std::int32_t, 3> sectors{};
    bool valid = false;
};

// The estimate's speed for a car model id (lower-cased first, tags tested in order), km/h.
float class_speed_kmh(std::string_view car_model);
// The speed the estimate takes for the track: the class speed, 8 % more on a track over
// 6000 m, 18 % less under 2500 m.
float estimate_speed_kmh(std::string_view car_model, float track_length_m);
// A lap time from the track length and that speed, worked in 32-bit floats; 120000 ms
// without a length.
std::int32_t estimate_lap_ms(std::string_view car_model, float track_length_m);
// The note under a reference whose source says it is an estimate: what it was worked out
// from (the track's length and a speed guessed from the car's name) when it is the screen's
// own estimate for this car and track.
std::string estimate_note(const TrackRecord& reference, const Fixed& fixed);

inline constexpr std::string_view k_builtin_source = "World Record (DB)";
inline constexpr std::string_view k_estimate_source = "Physics Est.";

// The reference for the reading's car, track and layout: a kept record (full key, else the
// layout-free key) unless a built-in time is as fast or faster; else the estimate.
TrackRecord choose_reference(const RecordsStore& store, const Fixed& fixed, std::string_view today);

// The screen's held reference, chosen again only when the reading's key changes.
struct HeldReference {
    std::string key;
    std::optional<TrackRecord> reference;
};
void bring_reference_up_to_date(HeldReference& held, const RecordsStore& store, const Fixed& fixed);

// "spa" or "ks_nurburgring · layout_gp".
std::string track_text(std::string_view track_name, std::string_view track_config);
// The reference's note is shown for estimates, and for any source that says "Est".
bool is_estimate_source(std::string_view source);

// One row of THIS SESSION'S LAPS AGAINST THE REFERENCE, newest first.
struct LapBar {
    std::string number;  // right-aligned to three characters
    float fraction = 1.0f;
    std::string text;  // "1:32.500  +0.500"
    ui::Tone tone = ui::Tone::Good;
};
inline constexpr std::size_t k_lap_bar_rows = 14;
std::vector<LapBar> lap_bars(const std::vector<LapTimes>& laps, std::int32_t reference_ms);

// The fastest valid timed lap of the session.
std::optional<std::int32_t> best_valid_lap(const std::vector<LapTimes>& laps);

struct TodayFigures {
    std::string laps;  // every lap of the list
    std::optional<std::string> to_reference;  // "+0.412"; none without a reference
    ui::Tone to_reference_tone = ui::Tone::Good;
    std::string car_class;
};
TodayFigures today_figures(const std::vector<LapTimes>& laps, std::int32_t best_ms,
                           const std::optional<TrackRecord>& reference, std::string_view car_model);

struct ShownFigure {
    std::string heading;
    std::string value;
    ui::Tone tone = ui::Tone::Text;
};
// Empty with fewer than two clean laps (valid, at least 1 ms).
std::vector<ShownFigure> shown_figures(const std::vector<LapTimes>& laps);

}  // namespace korvane
