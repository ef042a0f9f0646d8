#pragma once

// The tyre temperature window and brake limits of a car: the class's own while the alert
// settings stand at their defaults, else the settings for every class. The engineer's rules,
// the debrief and every screen that judges a temperature read this one table.
//
//   TemperatureWindows w = choose_temperature_windows(alerts, car_class_of(r.fixed.car_model));
//   band_colour(core, {w.tyre_low, w.tyre_high}, 10.0f);

#include <array>
#include <optional>

#include "config/app_config.h"
#include "telemetry/car_class.h"

namespace korvane {

struct TemperatureWindows {
    std::array<float, 4> brake_reference{};  // °C, FL FR RL RR; the axles' pairs are equal
    float tyre_low = 0.0f;                   // °C, both ends inside the window
    float tyre_high = 0.0f;

    bool operator==(const TemperatureWindows&) const = default;
};

struct ClassWindow {
    float tyre_low;
    float tyre_high;
    float brake_front;
    float brake_rear;
};

// Indexed by the class's code.
inline constexpr std::array<ClassWindow, k_car_class_count> CLASS_WINDOWS{{
    {85.0f, 110.0f, 900.0f, 800.0f},  // Formula
    {80.0f, 105.0f, 750.0f, 600.0f},  // Prototype
    {80.0f, 100.0f, 700.0f, 500.0f},  // GrandTouringPro
    {75.0f, 100.0f, 650.0f, 500.0f},  // Gt3
    {75.0f, 95.0f, 600.0f, 450.0f},   // Gt4
    {70.0f, 95.0f, 550.0f, 450.0f},   // TouringCar
    {70.0f, 105.0f, 500.0f, 400.0f},  // Road
    {60.0f, 90.0f, 400.0f, 350.0f},   // Vintage
}};

TemperatureWindows choose_temperature_windows(const AlertsConfig& alerts, std::optional<CarClass> car_class);

}  // namespace korvane
