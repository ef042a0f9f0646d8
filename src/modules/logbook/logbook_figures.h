#pragma once

// What EVERY SESSION KEPT shows of the kept sessions, without a window: how far a session's
// best lap moved from the one before it in the same car and track, and the chart of best
// laps in the car being driven.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "storage/sessions.h"
#include "ui/tone.h"

namespace korvane {

// True for every session when `car` is empty; else car and track equal ignoring ASCII case.
bool same_car_and_track(std::string_view car, std::string_view track, const PastSession& session);

struct Moved {
    std::string text;  // "-0.412"
    Tone tone = Tone::Good;
};
// Session `index` of the newest-first list against the first older one in its car and track;
// none when either has no timed lap or the two are under a millisecond apart.
std::optional<Moved> moved(std::span<const PastSession> sessions, std::size_t index);

struct ProgressChart {
    std::vector<float> best_s;  // oldest first
    float quickest = 0.0f;
    float slowest = 0.0f;
    float spread = 0.001f;
};
// None when no session of the car and track has a timed lap.
std::optional<ProgressChart> progress_chart(std::span<const PastSession> sessions, std::string_view car,
                                            std::string_view track);
// The points inside the plot rectangle, the quickest at the top.
std::vector<ImVec2> chart_points(const ProgressChart& chart, ImVec2 min, ImVec2 max);
bool is_quickest(const ProgressChart& chart, float value);
// "3 evenings · quickest 1:32.000 · 0.400 s between the best and the worst of them".
std::string chart_summary(const ProgressChart& chart);

}  // namespace korvane
