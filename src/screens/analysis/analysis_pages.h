#pragma once

// The drawing of the ANALYSIS screen's rows and pages, each from what the frame copied out of
// the live state; no lock is held while any of them runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/content.h"
#include "screens/analysis/analysis_figures.h"
#include "screens/analysis/consistency_figures.h"
#include "screens/analysis/corners_figures.h"
#include "screens/analysis/map_figures.h"
#include "telemetry/lap.h"
#include "telemetry/sample.h"

namespace korvane {

// A text in its tone's colour at base × the text scale.
void tone_label(const ToneText& text, float base);

// LIVE and the session's laps, newest first, in a strip that scrolls sideways.
void live_lap_row(std::span<const SharedLap> laps, std::optional<std::int32_t> best_ms, AnalysisChoice& choice);
// What a press in the AGAINST row asks of the caller: a file to load, or that a load on its
// way be forgotten (a session lap or "session best" was chosen after it).
struct AgainstPress {
    std::optional<std::filesystem::path> load;
    bool chose_session = false;
};
// AGAINST, "session best", the other session laps and the saved lap files.
AgainstPress comparison_lap_row(std::span<const SharedLap> laps,
                                                        std::span<const std::filesystem::path> files,
                                                        const std::filesystem::path& saved_root,
                                                        AnalysisChoice& choice);

// `picked`: the LIVE row's choice, to say which lap is shown; `corners`: the lap's corner list.
void overview_page(const LapData* lap, std::span<const SharedLap> laps, std::optional<std::int32_t> best_ms,
                   LapIndex picked, std::span<const CornerFigures> corners);
void traces_page(AnalysisChoice& choice, std::span<const TelemetryPoint> samples,
                 std::span<const TelemetryPoint> reference);
// `samples` thinned for the plots; `whole` the lap's whole trace for its figures.
void dynamics_page(std::span<const TelemetryPoint> samples, std::span<const TelemetryPoint> whole);
void engine_page(std::span<const TelemetryPoint> samples, std::span<const TelemetryPoint> whole, const CarSheet& sheet);
void map_page(const MapInputs& inputs, AnalysisChoice& choice);
// `against`: what the reference is, said under the lap's gap.
void corners_page(const CornersView& view, const std::optional<std::string>& against, std::optional<float>& cursor);
void consistency_page(const ConsistencySummary& summary);
void all_channels_page(const MapInputs& inputs, AnalysisChoice& choice, std::span<const TelemetryPoint> samples,
                       std::span<const TelemetryPoint> reference);
// The track map with the screen's shared colouring, layers, view and cursor; answers the lap
// position under the pointer.
std::optional<float> track_map(const MapInputs& inputs, AnalysisChoice& choice, float height);

}  // namespace korvane
