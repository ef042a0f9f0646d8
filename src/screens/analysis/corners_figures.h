#pragma once

// What the CORNERS page shows: the costly corners, their bars and braking notes, each corner's
// differences from the reference with their colours, and what the car did through each. Pure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "games/content.h"
#include "telemetry/corners.h"
#include "telemetry/sample.h"
#include "ui/colour.h"

namespace korvane {

// How a difference is coloured: the worse side at 31 units or more is a loss.
enum class DeltaShade : std::uint8_t { Neutral, Loss, Gain };
// x = difference × factor in 32-bit floats, truncated toward zero; factor 1 for milliseconds,
// −10 for km/h, −100 for g (a positive x is always the worse side).
DeltaShade delta_shade(float difference, float factor);
inline constexpr float k_ms_factor = 1.0f;
inline constexpr float k_kmh_factor = -10.0f;
inline constexpr float k_g_factor = -100.0f;
ui::Rgba8 delta_shade_colour(DeltaShade shade);

// "+0.482": seconds with the sign always shown.
std::string signed_seconds(std::int32_t ms);
// "T4 →" (with the side arrow) or "T4".
std::string corner_label(const CornerFigures& corner, bool arrow);

// The corners that cost more than 50 ms, largest first (equal losses in lap order), at most 8.
std::vector<std::size_t> costly_corners(std::span<const CornerComparison> corners);
// The bar's fill against the costliest corner's loss.
float costly_bar_fraction(std::int32_t delta_ms, std::int32_t top_ms);
// "   braking +12 m" when both brake points are known on a measured track and differ by a metre.
std::string braking_note(const CornerComparison& corner, float track_length_m);
std::string costly_bar_text(const CornerComparison& corner, float track_length_m);

struct CornerCell {
    std::string text;  // empty: the missing-value dash
    enum class Kind : std::uint8_t { Missing, Body, Shaded } kind = Kind::Missing;
    DeltaShade shade = DeltaShade::Neutral;
    bool operator==(const CornerCell&) const = default;
};
// TIME, ENTRY, MIN, EXIT, BRAKING, STOPPING, ZONE, TRAIL; eight missing cells without a reference corner.
std::vector<CornerCell> against_reference_cells(const CornerComparison& corner, float track_length_m);

// How far the car turned through the corner, degrees; none with 4 samples or fewer inside it.
std::optional<float> corner_angle(const CornerFigures& corner, std::span<const TelemetryPoint> samples);
// NAME, ENTRY, MIN, EXIT, PEAK G, ANGLE, THROTTLE.
std::vector<CornerCell> through_corner_cells(const CornerFigures& corner, std::span<const TrackSection> sections,
                                             std::span<const TelemetryPoint> samples);
inline constexpr std::size_t k_through_each_rows = 24;

// The page's figures. They are measured again only when the laps they came from change, which
// gives what measuring every frame would.
struct CornersView {
    std::span<const TelemetryPoint> samples;
    std::vector<CornerFigures> corners;
    LapComparison comparison;
    float track_length = 0.0f;  // of a picked session lap; 0 for the lap being driven
    std::span<const TrackSection> sections;
};
class CornersMeasure {
public:
    // `timing`: the two laps' timed lengths, or the analysed lap still being driven.
    const CornersView& measure(std::span<const TelemetryPoint> samples, std::span<const TelemetryPoint> reference,
                               const LapTiming& timing, float track_length, std::span<const TrackSection> sections);

private:
    struct Key {
        const TelemetryPoint* data = nullptr;
        std::size_t size = 0;
        std::int32_t last_ms = 0;
        float last_distance = 0.0f;
        bool operator==(const Key&) const = default;
    };
    static Key key_of(std::span<const TelemetryPoint> samples);
    std::optional<std::pair<Key, Key>> keys_;
    LapTiming timing_;
    std::vector<TrackSection> sections_;
    CornersView view_;
};

// A lap's corner list (lap_corners), found again only when the samples or the track's turns
// change, for the pages that show it every frame.
class LapCornersCache {
public:
    const std::vector<CornerFigures>& of(std::span<const TelemetryPoint> samples, std::span<const TrackSection> turns);

private:
    const TelemetryPoint* data_ = nullptr;
    std::size_t size_ = 0;
    std::int32_t last_ms_ = 0;
    float last_distance_ = 0.0f;
    bool filled_ = false;
    std::vector<TrackSection> turns_;
    std::vector<CornerFigures> corners_;
};

inline constexpr const char* k_no_corners =
    "no corner has been driven through yet — they are found from lateral load, not from a track map";
inline constexpr const char* k_no_reference_corners =
    "no reference lap to measure against yet — pick one on the row above, or finish a second lap";
inline constexpr const char* k_lap_was_even = "nothing cost more than a twentieth — the lap was even";
inline constexpr const char* k_even_so_far = "nothing has cost more than a twentieth so far";
inline constexpr const char* k_lap_was_quicker = "nothing cost more than a twentieth — this lap was the quicker one";
// Why no corner is listed as costly: the lap so far, a quicker lap, or an even one.
const char* nothing_costly_text(const LapComparison& comparison);
inline constexpr const char* k_costly_explained =
    "Each corner is charged the track from its own entry to the next corner's entry — where a bad exit is "
    "actually paid for — so these and the run to the first corner add up to the lap. Click one to mark it on the "
    "map.";
inline constexpr const char* k_costly_so_far_explained =
    "The lap is still being driven: it is compared only up to where the car is, and the lap's total comes when it "
    "ends. Click a corner to mark it on the map.";

// "SO FAR · 6 % OF THE LAP" while the analysed lap is being driven, else "THE LAP".
std::string lap_delta_caption(const LapComparison& comparison);
}  // namespace korvane
