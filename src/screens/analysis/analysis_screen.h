#pragma once

// The ANALYSIS screen: one recorded lap taken apart against a reference, over eight pages.
// The frame copies the shared lap pointers and the few live figures under the `LiveState`
// lock and draws everything after releasing it; the lap files are listed and read by the
// screen's own worker thread, never in a frame.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "games/content.h"
#include "screens/analysis/analysis_state.h"
#include "screens/analysis/consistency_figures.h"
#include "screens/analysis/corners_figures.h"
#include "screens/analysis/lap_files_worker.h"
#include "screens/analysis/map_figures.h"
#include "screens/screen.h"
#include "telemetry/lap.h"
#include "telemetry/lap_math.h"
#include "telemetry/sample.h"

namespace korvane {

struct CarShape;

// Where saved laps are looked for.
struct LapFolders {
    std::filesystem::path saved;     // the saved-laps folder
    std::filesystem::path sessions;  // one folder per kept session
};
LapFolders default_lap_folders();

// What one frame draws from, copied under the `LiveState` lock: the shared lap pointers, the
// lap being driven thinned (only when it is the analysed lap), and a few live figures.
struct AnalysisFrameCopy {
    std::vector<SharedLap> laps;
    bool driving = false;  // the thinner took the lap being driven
    std::optional<std::chrono::milliseconds> quiet_for;
    std::optional<std::uint32_t> laps_written;
    CarSheet car_sheet;  // ENGINE only
    std::shared_ptr<const CarShape> car_shape;  // the pages with a map only
};
// Call with the lock held; settles the first pick on the way. The lap being driven goes
// through the screen's thinner, which copies only the points added since the last frame. The
// pages with a map refresh `track` when the live state's track generation moved.
AnalysisFrameCopy copy_analysis_frame(const LiveState& live, AnalysisChoice& choice, GrowingLapThinner& driving,
                                      AnalysisTrack& track);

class AnalysisScreen : public Screen {
public:
    explicit AnalysisScreen(LapFolders folders = default_lap_folders(), const Clock& clock = steady_clock());
    ~AnalysisScreen() override;

    std::string title() const override { return "ANALYSIS"; }
    std::vector<std::string> tabs() const override { return analysis_tab_titles(); }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;
    // A finished lap picked: the laps, the choices, the quiet-game warning and what the pages
    // read of the track and the car. None on the lap being driven, which every reading moves.
    std::optional<std::uint64_t> shown_reading_key(const LiveState& live) const override;

    AnalysisChoice& choice() { return choice_; }
    const AnalysisChoice& choice() const { return choice_; }
    const std::vector<std::filesystem::path>& files() const { return files_; }
    const LapFolders& folders() const { return folders_; }
    // Until the file worker has answered everything asked of it (tests).
    void wait_for_files() const;

    // The thinned samples this frame analysed and compared with (tests, benchmarks).
    const std::vector<TelemetryPoint>& analysed() const { return analysed_; }
    const std::vector<TelemetryPoint>& reference() const { return reference_; }
    const AnalysisTrack& track() const { return track_; }

private:
    using Frame = AnalysisFrameCopy;
    void keep_files_fresh(const Frame& frame);
    void take_worker_answers();
    void draw(LiveState& live, Frame& frame);
    void choose_samples(LiveState& live, Frame& frame);
    void draw_page(const Frame& frame);
    MapInputs map_inputs_for(const Frame& frame) const;
    // The analysed lap's whole trace (the lap being driven thinned), which its figures are read from.
    std::span<const TelemetryPoint> whole_lap(const Frame& frame) const;

    AnalysisChoice choice_;
    LapFolders folders_;
    const Clock& clock_;
    std::vector<std::filesystem::path> files_;
    bool listed_ = false;
    std::optional<std::uint32_t> laps_written_seen_;
    Clock::time_point listed_at_{};

    // Thinned traces, redone only when the lap behind them changes.
    std::shared_ptr<const LapData> analysed_from_;
    std::shared_ptr<const LapData> reference_from_;
    std::vector<TelemetryPoint> analysed_;
    std::vector<TelemetryPoint> reference_;
    GrowingLapThinner driving_;
    AnalysisTrack track_;
    CornersMeasure corners_;
    mutable LapCornersCache lap_corners_;  // OVERVIEW's and the maps' corner list
    ConsistencyMeasure consistency_;

    std::unique_ptr<LapFilesWorker> worker_;  // started at the first frame
};

void analysis_screen_ui(AnalysisScreen& screen, LiveState& live);

}  // namespace korvane
