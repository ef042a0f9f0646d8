#pragma once

// The DASHBOARD: the engineer's most pressing finding, THE CAR, and two rows of three panels
// (COCKPIT, SESSION, THE LAP; AIDS, CONDITIONS, DAMAGE), redrawn every frame from the
// `LiveState`. The state is locked only while this frame's copy is taken.

#include <functional>
#include <memory>
#include <optional>

#include "screens/dashboard/dashboard_layout.h"
#include "screens/screen.h"
#include "config/app_config.h"
#include "engineer/advice.h"
#include "telemetry/reading.h"

namespace korvane {

struct CarShape;

// What THE CAR reads of the state besides the reading, copied with it.
struct CarPanelState {
    std::shared_ptr<const CarShape> car_shape;
    float suspension_sign = 0.0f;
    float drawing_height = k_car_drawing_full;  // what the page's layout leaves the drawing this frame
};

// The body of THE CAR: the newest reading, the screen's copy of the alert settings, and the
// state above; it answers the height of its tables, below which the drawing does not shrink
// the panel. The car panel's own code supplies it (screens/car/car_panel.h); without one, as
// in tests of the other panels, the panel is left empty.
using CarPanelBody = std::function<float(const Reading&, const AlertsConfig&, const CarPanelState&)>;

// One frame's copy of what the DASHBOARD draws.
struct DashboardSnapshot {
    Reading reading;
    std::optional<Advice> top_advice;
    CarPanelState car;
};

// Taken under the caller's lock; none before the first reading.
std::optional<DashboardSnapshot> copy_dashboard_snapshot(const LiveState& live);

class DashboardScreen : public Screen {
public:
    explicit DashboardScreen(AlertsConfig alerts, CarPanelBody car_body = {});

    std::string title() const override { return "DASHBOARD"; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;
    bool shows_top_finding() const override { return true; }

    const AlertsConfig& alerts() const { return alerts_; }
    void take_saved_settings(const AppConfig& config) override { alerts_ = config.alerts; }
    const CarPanelBody& car_body() const { return car_body_; }

private:
    AlertsConfig alerts_;
    CarPanelBody car_body_;
};

void dashboard_screen_ui(const DashboardScreen& screen, LiveState& live);

// The panels of one snapshot, top to bottom.
void draw_dashboard(const DashboardSnapshot& snapshot, const AlertsConfig& alerts, const CarPanelBody& car_body);

}  // namespace korvane
