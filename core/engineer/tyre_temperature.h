#pragma once

#include <array>
#include <optional>
#include <utility>

#include "engineer/pass_context.h"

namespace korvane {

// The temperature the tyre rules judge each tyre by, °C: the mean of its three tread
// temperatures where the game reports them, else its core; 0 or less is no reading.
inline std::array<float, 4> judged_tyre_temperatures(const Car& car, bool tread) {
    std::array<float, 4> temps{};
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        temps[wheel] = tread ? (car.tyre_temp_inner_c[wheel] + car.tyre_temp_middle_c[wheel] +
                                car.tyre_temp_outer_c[wheel]) /
                                   3.0f
                             : car.tyre_core_temp_c[wheel];
    }
    return temps;
}

// Cold tyres, then overheating ones, at racing speed.
void advise_tyre_temperature(PassContext& context);

}  // namespace korvane
