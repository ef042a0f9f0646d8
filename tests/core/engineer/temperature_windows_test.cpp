// The windows the tyre and brake temperatures are judged against, by class and settings.

#include <gtest/gtest.h>

#include <optional>

#include "engineer/temperature_windows.h"

namespace korvane {
namespace {

AlertsConfig alerts(float tyre_min, float tyre_max, float brake_max) {
    AlertsConfig a;
    a.tyre_temp_min = tyre_min;
    a.tyre_temp_max = tyre_max;
    a.brake_temp_max = brake_max;
    return a;
}

TEST(TemperatureWindows, ClassRowsWhileTheSettingsStandAtTheirDefaults) {
    struct Case {
        AlertsConfig settings;
        std::optional<CarClass> car_class;
        TemperatureWindows expected;
    };
    const Case cases[] = {
        {alerts(70, 105, 800), CarClass::Gt3, {{650, 650, 500, 500}, 75, 100}},
        // Within a hundredth of the default still counts as the default.
        {alerts(70.005f, 105, 800), CarClass::Formula, {{900, 900, 800, 800}, 85, 110}},
        {alerts(70, 105, 799.995f), CarClass::Vintage, {{400, 400, 350, 350}, 60, 90}},
        // The tyre window and the brakes are chosen apart.
        {alerts(70.5f, 105, 800), CarClass::Formula, {{900, 900, 800, 800}, 70.5f, 105}},
        {alerts(70, 105, 750), CarClass::Prototype, {{750, 750, 750, 750}, 80, 105}},
        {alerts(70, 105, 801), CarClass::Gt3, {{801, 801, 801, 801}, 75, 100}},
        // Reversed settings are taken in order, for every class.
        {alerts(110, 80, 800), std::nullopt, {{800, 800, 800, 800}, 80, 110}},
        {alerts(110, 80, 800), CarClass::Gt4, {{600, 600, 450, 450}, 80, 110}},
        // No class: the settings, also at their defaults.
        {alerts(70, 105, 800), std::nullopt, {{800, 800, 800, 800}, 70, 105}},
    };
    for (const Case& c : cases) {
        const TemperatureWindows w = choose_temperature_windows(c.settings, c.car_class);
        EXPECT_EQ(w, c.expected) << c.settings.tyre_temp_min << " / " << c.settings.tyre_temp_max << " / "
                                 << c.settings.brake_temp_max << " class "
                                 << (c.car_class ? static_cast<int>(*c.car_class) : -1);
    }
}

TEST(TemperatureWindows, EveryClassHasItsRow) {
    EXPECT_EQ(CLASS_WINDOWS.size(), k_car_class_count);
    const ClassWindow& road = CLASS_WINDOWS[static_cast<std::size_t>(CarClass::Road)];
    EXPECT_EQ(road.tyre_low, 70.0f);
    EXPECT_EQ(road.brake_front, 500.0f);
    const ClassWindow& touring = CLASS_WINDOWS[static_cast<std::size_t>(CarClass::TouringCar)];
    EXPECT_EQ(touring.tyre_high, 95.0f);
    EXPECT_EQ(touring.brake_rear, 450.0f);
}

}  // namespace
}  // namespace korvane
