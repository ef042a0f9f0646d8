#include "engineer/units.h"

#include <fmt/format.h>

#include <cmath>

namespace korvane {

namespace {

constexpr float k_bar_per_psi = 0.0689476f;
constexpr float k_kpa_per_psi = 6.89476f;

std::string_view degree_sign(TempUnit unit) { return unit == TempUnit::Fahrenheit ? "°F" : "°C"; }

// The value cut to `decimals` digits toward the side asked; a value already on a step (within
// float noise) stays there, so 26.3 is not shown as 26.2.
double directed(float value, int decimals, Rounding rounding) {
    if (rounding == Rounding::Nearest || !std::isfinite(value)) return value;
    constexpr double k_scales[] = {1.0, 10.0, 100.0};
    const double scale = decimals >= 0 && decimals < 3 ? k_scales[decimals] : std::pow(10.0, decimals);
    const double steps = static_cast<double>(value) * scale;
    const double nearest = std::round(steps);
    if (std::abs(steps - nearest) < 1e-3) return nearest / scale;
    return (rounding == Rounding::Down ? std::floor(steps) : std::ceil(steps)) / scale;
}

}  // namespace

double temperature_shown(float celsius, TempUnit unit, Rounding rounding) {
    const float shown = unit == TempUnit::Fahrenheit ? 1.8f * celsius + 32.0f : celsius;
    return directed(shown, 0, rounding);
}

std::string temperature_shown_text(double shown, TempUnit unit) {
    return fmt::format("{:.0f}{}", shown, degree_sign(unit));
}

std::string temperature_text(float celsius, TempUnit unit, Rounding rounding) {
    return temperature_shown_text(temperature_shown(celsius, unit, rounding), unit);
}

std::string temperature_table_text(float celsius, TempUnit unit, int decimals) {
    const float shown = unit == TempUnit::Fahrenheit ? 1.8f * celsius + 32.0f : celsius;
    return fmt::format("{:.{}f} {}", shown, decimals, degree_sign(unit));
}

std::string pressure_difference_text(float psi, PressureUnit unit) {
    const float shown = pressure_in(psi, unit);
    const std::string digits = fmt::format("{:.{}f}", std::fabs(shown), unit == PressureUnit::Bar ? 2 : 1);
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (zero ? "+" : shown < 0.0f ? "-" : "+") + digits;
}

float temperature_difference_in(float celsius, TempUnit unit) {
    return unit == TempUnit::Fahrenheit ? celsius * 1.8f : celsius;
}

std::string temperature_difference_text(float celsius, TempUnit unit) {
    return fmt::format("{:.0f}{}", temperature_difference_in(celsius, unit), degree_sign(unit));
}

float pressure_in(float psi, PressureUnit unit) {
    switch (unit) {
        case PressureUnit::Psi:
            return psi;
        case PressureUnit::Bar:
            return psi * k_bar_per_psi;
        case PressureUnit::Kpa:
            return psi * k_kpa_per_psi;
    }
    return psi;
}

std::string_view pressure_unit_word(PressureUnit unit) {
    switch (unit) {
        case PressureUnit::Psi:
            return "psi";
        case PressureUnit::Bar:
            return "bar";
        case PressureUnit::Kpa:
            return "kPa";
    }
    return "psi";
}

double pressure_shown(float psi, PressureUnit unit, Rounding rounding) {
    return directed(pressure_in(psi, unit), unit == PressureUnit::Bar ? 2 : 1, rounding);
}

std::string pressure_shown_text(double shown, PressureUnit unit) {
    if (unit == PressureUnit::Bar) return fmt::format("{:.2f} bar", shown);
    return fmt::format("{:.1f} {}", shown, pressure_unit_word(unit));
}

float pressure_on_shown_step(float psi, PressureUnit unit) {
    if (!std::isfinite(psi)) return psi;
    const double scale = unit == PressureUnit::Bar ? 100.0 : 10.0;
    const double steps = static_cast<double>(pressure_in(psi, unit)) * scale;
    const double whole = std::copysign(std::floor(std::fabs(steps) + 0.5 + 1e-3), steps);
    const double factor = unit == PressureUnit::Bar   ? static_cast<double>(k_bar_per_psi)
                          : unit == PressureUnit::Kpa ? static_cast<double>(k_kpa_per_psi)
                                                      : 1.0;
    return static_cast<float>(whole / scale / factor);
}

std::string item_number_text(float value, std::string_view unit) {
    int decimals = 2;
    if (unit == "psi" || unit == "kPa") decimals = 1;
    if (unit == "°C" || unit == "°F") decimals = 0;
    return fmt::format("{:.{}f} {}", value, decimals, unit);
}

std::string pressure_text(float psi, PressureUnit unit, Rounding rounding) {
    return pressure_shown_text(pressure_shown(psi, unit, rounding), unit);
}

double laps_left_shown(float laps, int decimals) {
    if (!(laps > 0.0f) || !std::isfinite(laps)) return 0.0;
    return directed(laps, decimals, Rounding::Down);
}

std::string laps_left_text(float laps, int decimals) {
    return fmt::format("{:.{}f}", laps_left_shown(laps, decimals), decimals);
}

}  // namespace korvane
