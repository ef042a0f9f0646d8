#include "engineer/units.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(Units, PressureInEachUnit) {
    const struct {
        float psi;
        PressureUnit unit;
        std::string text;
    } cases[] = {
        {29.0f, PressureUnit::Psi, "29.0 psi"},
        {27.25f, PressureUnit::Psi, "27.2 psi"},  // exactly halfway: to the even digit
        {27.75f, PressureUnit::Psi, "27.8 psi"},
        {29.0f, PressureUnit::Bar, "2.00 bar"},
        {27.5f, PressureUnit::Bar, "1.90 bar"},
        {29.0f, PressureUnit::Kpa, "199.9 kPa"},
        {27.5f, PressureUnit::Kpa, "189.6 kPa"},
    };
    for (const auto& c : cases) EXPECT_EQ(pressure_text(c.psi, c.unit), c.text);
    EXPECT_NEAR(pressure_in(29.0f, PressureUnit::Bar), 1.99948f, 1e-5f);
    EXPECT_NEAR(pressure_in(27.5f, PressureUnit::Bar), 1.89606f, 1e-5f);
    EXPECT_EQ(pressure_unit_word(PressureUnit::Kpa), "kPa");
}

TEST(Units, TemperatureAndDifference) {
    const struct {
        float celsius;
        TempUnit unit;
        std::string value;
        std::string difference;
    } cases[] = {
        {70.0f, TempUnit::Celsius, "70°C", "70°C"},
        {70.5f, TempUnit::Celsius, "70°C", "70°C"},  // halves go to even
        {71.5f, TempUnit::Celsius, "72°C", "72°C"},
        {62.0f, TempUnit::Fahrenheit, "144°F", "112°F"},
        {8.0f, TempUnit::Fahrenheit, "46°F", "14°F"},
        {18.2f, TempUnit::Fahrenheit, "65°F", "33°F"},
        {-1.0f, TempUnit::Celsius, "-1°C", "-1°C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(temperature_text(c.celsius, c.unit), c.value) << c.celsius;
        EXPECT_EQ(temperature_difference_text(c.celsius, c.unit), c.difference) << c.celsius;
    }
}

}  // namespace
}  // namespace korvane
