#include "engineer/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST(Units, AValueAgainstItsBoundIsRoundedAwayFromIt) {
    const struct {
        float value;
        Rounding rounding;
        std::string temperature, psi, bar;
    } cases[] = {
        {74.6f, Rounding::Down, "74°C", "74.6 psi", "5.14 bar"},  // below a window from 75
        {74.6f, Rounding::Nearest, "75°C", "74.6 psi", "5.14 bar"},
        {100.2f, Rounding::Up, "101°C", "100.2 psi", "6.91 bar"},  // above a window to 100
        {100.0f, Rounding::Up, "100°C", "100.0 psi", "6.90 bar"},  // on a step: stays there
        {26.3f, Rounding::Down, "26°C", "26.3 psi", "1.81 bar"},   // 26.3 is not shown as 26.2
        {26.24f, Rounding::Down, "26°C", "26.2 psi", "1.80 bar"},
        {28.76f, Rounding::Up, "29°C", "28.8 psi", "1.99 bar"},
        {-0.4f, Rounding::Down, "-1°C", "-0.4 psi", "-0.03 bar"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(temperature_text(c.value, TempUnit::Celsius, c.rounding), c.temperature) << c.value;
        EXPECT_EQ(pressure_text(c.value, PressureUnit::Psi, c.rounding), c.psi) << c.value;
        EXPECT_EQ(pressure_text(c.value, PressureUnit::Bar, c.rounding), c.bar) << c.value;
    }
    // In Fahrenheit the direction applies to the degrees shown: 23.6°C is 74.48°F.
    EXPECT_EQ(temperature_text(23.6f, TempUnit::Fahrenheit, Rounding::Up), "75°F");
    EXPECT_EQ(temperature_text(23.6f, TempUnit::Fahrenheit, Rounding::Down), "74°F");
}

// Laps of fuel or tread are never shown above what the figure holds.
TEST(Units, LapsLeftAreNeverRoundedUp) {
    const struct {
        float laps;
        std::string whole, tenth;
    } cases[] = {
        {15.6f, "15", "15.6"},  // sixteen would run dry in the sixteenth
        {1.6f, "1", "1.6"},
        {2.96f, "2", "2.9"},
        {4.99f, "4", "4.9"},
        {3.0f, "3", "3.0"},    // a figure on a step stays there
        {0.3f, "0", "0.3"},
        {0.0f, "0", "0.0"},
        {-2.0f, "0", "0.0"},   // a clock already run out
        {std::numeric_limits<float>::quiet_NaN(), "0", "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(laps_left_text(c.laps, 0), c.whole) << c.laps;
        EXPECT_EQ(laps_left_text(c.laps, 1), c.tenth) << c.laps;
        EXPECT_LE(laps_left_shown(c.laps, 1), std::isnan(c.laps) ? 0.0 : std::max(0.0, double(c.laps)) + 1e-6);
    }
}

}  // namespace
}  // namespace korvane
