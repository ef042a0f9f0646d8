// The band colour and the colour words read the look in force, not the built-in colours.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvane
