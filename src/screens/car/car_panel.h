#pragma once

// THE CAR, the DASHBOARD's panel of the four corners: tread temperatures and loads on the
// left, the car drawn from above in the middle, brakes and slip on the right.
//
//   DashboardScreen dash(alerts, car::car_panel_body);

#include <array>
#include <optional>

#include "config/app_config.h"
#include "screens/car/car_figures.h"
#include "screens/car/car_geometry.h"
#include "screens/dashboard/dashboard_screen.h"
#include "telemetry/reading.h"

namespace korvane::car {

// What the drawing can read of the car model the live session holds, if anything.
std::optional<CarShapeView> car_shape_view(const CarShape* shape);

// The panel's contents (the DASHBOARD draws the titled panel around them); answers how tall
// its tables are, the least the panel's contents can shrink to.
float car_panel_body(const Reading& reading, const AlertsConfig& alerts, const CarPanelState& state);

float car_panel_columns(const Reading& reading, const std::array<WheelSummary, 4>& wheels, const CarShapeView* shape,
                        std::optional<float> roll, const std::array<float, 4>& brake_reference,
                        float drawing_height = k_area_height);

void tread_table_rows(const Reading& reading);
void brake_table_rows(const Reading& reading, const std::array<float, 4>& brake_reference);

}  // namespace korvane::car
