#pragma once

// The car seen from above, painted into an area 300 high across the column (less where the
// page is short: the drawing shrinks, its texts keep their size): the body, the revs, the
// four tyres coloured across their treads with their texts, the roll gauge and the steering
// caption. Takes no input.

#include <array>
#include <optional>

#include "screens/car/car_figures.h"
#include "screens/car/car_geometry.h"
#include "telemetry/reading.h"

namespace korvane::car {

void draw_car(const Reading& reading, const std::array<WheelSummary, 4>& wheels, const CarShapeView* shape,
              std::optional<float> roll, float height = k_area_height);

}  // namespace korvane::car
