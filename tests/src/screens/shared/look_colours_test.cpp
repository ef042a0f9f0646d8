// The band colour and the colour words read the look in force, not the built-in colours.

#include <gtest/gtest.h>

#include <string>

#include "screens/look_colours.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

TEST(LookColours, FollowTheActiveLookAndFallBackToTheBuiltIns) {
    ui::testing::HeadlessUi ui;  // puts the look back afterwards
    EXPECT_EQ(band_colour(90.0f, {80.0f, 100.0f}, 5.0f), ui::builtin_good);
    EXPECT_EQ(colour_word(kvl::ColourWord::Accent), ui::builtin_highlight);

    ui::ActiveLook& look = ui::active_look();
    look.good = 0x112233;
    EXPECT_EQ(band_colour(90.0f, {80.0f, 100.0f}, 5.0f), ui::builtin_good) << "a look that is not present";
    look.present = true;
    look.one_colour = true;
    look.accent = 0x445566;
    look.background = 0x000000;
    look.text = 0xffffff;
    EXPECT_EQ(band_colour(90.0f, {80.0f, 100.0f}, 5.0f), ui::rgb(0x11, 0x22, 0x33));
    EXPECT_EQ(band_colour(0.0f, {80.0f, 100.0f}, 5.0f), ui::rgb(115, 115, 115));
    EXPECT_EQ(colour_word(kvl::ColourWord::Accent), ui::rgb(0x44, 0x55, 0x66));
}

// A cold tyre read red, the colour of overheating. Cold looks cold, hot looks hot, on every
// table and drawing that colours a temperature.
TEST(LookColours, ATemperatureColdLooksColdAndHotLooksHot) {
    ui::testing::HeadlessUi ui;
    const kvl::BandWindow window{75.0f, 100.0f};
    const auto is_blue = [](ui::Rgba8 c) { return c.b == 255 && c.r == 0; };
    const struct {
        float value;
        const char* state;
    } cases[] = {
        {61.0f, "cold"}, {74.9f, "cold"}, {1.0f, "cold"}, {75.0f, "good"},  {100.0f, "good"},
        {105.0f, "warm"}, {111.0f, "hot"}, {0.0f, "none"}, {-5.0f, "none"},
    };
    for (const auto& c : cases) {
        for (const bool pulse : {false, true}) {
            const ui::Rgba8 colour = temperature_colour(c.value, window, 10.0f, pulse);
            const std::string state = c.state;
            if (state == "cold") {
                EXPECT_TRUE(is_blue(colour)) << c.value;
                EXPECT_NE(colour, ui::builtin_alarm) << c.value;
            } else if (state == "good") {
                EXPECT_EQ(colour, ui::builtin_good) << c.value;
            } else if (state == "warm") {
                EXPECT_EQ(colour, ui::builtin_warning) << c.value;
            } else if (state == "hot") {
                EXPECT_EQ(colour.r, ui::builtin_alarm.r) << c.value;
                EXPECT_FALSE(is_blue(colour)) << c.value;
            } else {
                EXPECT_EQ(colour, steady_band_colour(0.0f, window, 10.0f)) << "no reading " << c.value;
            }
        }
    }
    // The car drawing's cold is the same colour.
    EXPECT_EQ(cold_colour(61.0f, 75.0f), temperature_colour(61.0f, window, 10.0f, false));
    EXPECT_GT(cold_colour(74.0f, 75.0f).g, cold_colour(20.0f, 75.0f).g) << "deeper the colder";
}

}  // namespace
}  // namespace korvane
