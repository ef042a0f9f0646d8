#pragma once

// The TELEMETRY screen: NOW, the newest reading as panels of numbers, and OVER THE LAP, plots
// of the lap being driven. What a frame needs is copied under the `LiveState` lock; the
// panels are drawn from the copy once the lock is released.

#include <optional>
#include <string>
#include <vector>

#include "screens/screen.h"
#include "config/app_config.h"
#include "telemetry/lap_math.h"
#include "telemetry/reading.h"
#include "telemetry/sample.h"

namespace korvane {

class TelemetryScreen : public Screen {
public:
    explicit TelemetryScreen(AlertsConfig alerts);

    std::string title() const override { return "TELEMETRY"; }
    std::vector<std::string> tabs() const override;
    std::optional<std::string> replaces() const override { return std::nullopt; }
    // 0 NOW, 1 OVER THE LAP; anything else is ignored.
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;

    const AlertsConfig& alerts() const { return alerts_; }
    void take_saved_settings(const AppConfig& config) override { alerts_ = config.alerts; }
    unsigned tab() const { return tab_; }
    unsigned* tab_slot() { return &tab_; }
    // The lap being driven, thinned as it grows: each frame looks only at the new samples.
    GrowingLapThinner& lap_thinner() { return lap_thinner_; }

private:
    AlertsConfig alerts_;
    unsigned tab_ = 0;
    GrowingLapThinner lap_thinner_;
};

void telemetry_screen_ui(TelemetryScreen& screen, LiveState& live);

// The NOW tab's panels for one reading.
void draw_now_tab(const Reading& reading, const AlertsConfig& alerts);

// The OVER THE LAP tab for the thinned samples of the lap being driven; `available` is the
// height left below the sub-tab bar.
void draw_over_the_lap_tab(const std::vector<TelemetryPoint>& samples, float available);

}  // namespace korvane
