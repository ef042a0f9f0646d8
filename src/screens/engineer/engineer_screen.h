#pragma once

// The ENGINEER screen: LIVE FEED (the engineer's advice, the tyres and brakes now, the stint
// so far), POST-STINT (the debrief and the figures of the laps that have ended) and PRESSURES
// (the cold pressures to set in the pits). What a frame needs is copied under the `LiveState`
// lock; every figure is worked out and drawn once the lock is released.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "games/content.h"
#include "screens/screen.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"

namespace korvane {

// One frame's copy of the state: only what the chosen tab reads besides the reading.
struct EngineerFrame {
    Reading reading;
    std::vector<SharedLap> laps;             // LIVE FEED and POST-STINT
    std::vector<Advice> live_advice;         // LIVE FEED
    std::vector<TrackRange> ranges;          // POST-STINT
    std::optional<std::pair<float, float>> ideal_hot_pressures;  // POST-STINT and PRESSURES
};

// Taken under the caller's lock; none before the first reading.
std::optional<EngineerFrame> copy_engineer_frame(const LiveState& live, unsigned tab);

class EngineerScreen : public Screen {
public:
    explicit EngineerScreen(AppConfig config);

    std::string title() const override { return "ENGINEER"; }
    std::vector<std::string> tabs() const override;
    std::optional<std::string> replaces() const override { return std::nullopt; }
    // 0 LIVE FEED, 1 POST-STINT, 2 PRESSURES; anything else is ignored.
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;
    // POST-STINT: the laps that ended, the track's corners and the pressure targets they are
    // judged against. None on LIVE FEED and PRESSURES, which show the reading itself.
    std::optional<std::uint64_t> shown_reading_key(const LiveState& live) const override;

    const AppConfig& config() const { return config_; }
    void take_saved_settings(const AppConfig& config) override { config_ = config; }
    const AlertsConfig& alerts() const { return config_.alerts; }
    unsigned tab() const { return tab_; }

private:
    AppConfig config_;
    unsigned tab_ = 0;
};

// The chosen tab's panels from one frame's copy.
void draw_live_feed(const EngineerFrame& frame, const AppConfig& config);
void draw_post_stint(const EngineerFrame& frame, const AppConfig& config);
void draw_pressures(const EngineerFrame& frame, const AppConfig& config);

}  // namespace korvane
