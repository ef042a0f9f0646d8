#pragma once

// What the FFB screen shows, worked out from the newest reading, the last finished lap and
// the sample ring: the wheel's turn and spokes, whether the force clips, the inputs, what
// loads the tyres, how the last lap felt and the steering trace. Nothing here draws.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/dashboard/dashboard_figures.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"
#include "telemetry/ring.h"
#include "telemetry/sample.h"
#include "ui/colour.h"
#include "ui/tone.h"

namespace korvane {

// STEERING: the wheel in a 150 px square, its rim 63 px from the centre.
inline constexpr float k_wheel_box = 150.0f;
inline constexpr float k_wheel_radius = 63.0f;
inline constexpr float k_rim_width = 8.25f;
inline constexpr float k_spoke_width = 5.25f;
inline constexpr float k_marker_radius = 8.25f;
inline constexpr float k_hub_radius = 9.0f;

struct WheelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Radians the drawing turns: the steering kept to full lock either way, full lock 111.6°.
float wheel_turn(float steer_angle);
// The outer ends of the three spokes, the first (with the top marker) straight up at no turn.
std::array<WheelPoint, 3> spoke_ends(WheelPoint centre, float radius, float turn);
// The accent darkened to three quarters at 191 of 255 opacity, premultiplied.
ui::Rgba8 spoke_colour(ui::Rgba8 accent);
// "+25 % of lock": the steering as the game sends it, not kept to full lock.
std::string lock_text(float steer_angle);

// GAIN TUNING: whether the force clipped is judged over the last 10 s of the ring, not on the
// one newest reading, which can sit just under the ceiling between two clipped corners.
inline constexpr std::size_t k_clip_window_samples = 625;  // 10 s of 16 ms readings
inline constexpr std::string_view k_clip_window_words = "the last 10 s";
struct ClipWindow {
    std::size_t samples = 0;  // recorded with the force-feedback channel
    std::size_t clipped = 0;  // of those, above the ceiling (more than 1.0 either way)
};
// The newest k_clip_window_samples of the ring.
ClipWindow clip_window(const SampleRing& ring);
inline constexpr std::string_view k_clipping_line = "CLIPPING — the strongest forces are all arriving the same";
inline constexpr std::string_view k_not_clipping_line = "not clipping in the last 10 s";
inline constexpr std::string_view k_clipping_note =
    "Clipping does not feel wrong — it feels strong, which is why it goes unnoticed. If this stays lit through the "
    "quick corners, take the gain down until it does not.";
struct GainFigures {
    bool clipping = false;      // the force went past the strongest the wheel gives unclipped in the window
    bool clipping_now = false;  // the newest reading is past it: the OUTPUT bar's colour
    float fraction = 0.0f;
    std::string output_text;  // "102 %"
    std::string share_text;   // "clipped 12 % of the last 10 s"; empty when it did not
};
// The newest output and the window; with an empty window the newest reading decides alone.
GainFigures gain_figures(float force_feedback, const ClipWindow& window = {});

std::array<GridLine, 4> input_lines(const Reading& r);

// WHAT SHAPES THE FEEL.
// The front wheels' share of the four loads; four zero loads give 0.
float front_axle_share(const std::array<float, 4>& loads);
// The weight on the front axle and how much each axle's tyres slip.
std::array<MeterFigure, 3> feel_meters(const Reading& r);
// The lateral g over 3 kept to −1..1, for a balance meter; "-4.50 g".
MeterFigure lateral_load(const Reading& r);

// THE LAST LAP FELT LIKE, from the lap that ended last.
inline constexpr std::string_view k_no_lap_note = "no lap has finished yet";
std::array<GridLine, 6> last_lap_lines(const LapRecord& lap);

// SIGNAL HISTORY: the force-feedback output, the signal a driver tuning gain reads; the
// ring thinned to about 600 samples a lap (taken under the lock), then
// broken where the trace crosses the line, so no stroke runs back across the plot.
inline constexpr std::string_view k_gathering_note = "gathering the first samples…";
std::vector<Sample> thinned_ring(const SampleRing& ring);
void break_at_the_line(std::vector<Sample>& samples);

}  // namespace korvane
