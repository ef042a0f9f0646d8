// The band colour rule and the colour words against the built-in and a custom look.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kvl/colour_words.h"

namespace korvane::kvl {
namespace {

constexpr Colour kGood = opaque(0x3fd07f);
constexpr Colour kWarning = opaque(0xffdc32);
constexpr Colour kAlarm = opaque(0xff3232);

TEST(BandColour, ValuesAgainstTheWindowWithTheBuiltInColours) {
    const LookColours look;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        Colour expected;
    } cases[] = {
        {85.0f, kGood},   {80.0f, kGood},    {100.0f, kGood},  {103.0f, kWarning}, {105.0f, kWarning},
        {106.0f, kAlarm}, {76.0f, kWarning}, {74.0f, kAlarm},  {nan, kWarning},
        {std::numeric_limits<float>::infinity(), kAlarm},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(band_colour(c.value, {80.0f, 100.0f}, 5.0f, look, {}), c.expected) << c.value;
    }
}

TEST(BandColour, NoReadingIsTheMutedBlendEvenInsideTheWindow) {
    const Colour muted{105, 105, 112, 255};
    const LookColours look;
    for (float v : {0.0f, -0.0f, -3.0f, -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(band_colour(v, {-10.0f, 10.0f}, 1.0f, look, {}), muted) << v;
    }
    LookColours custom;
    custom.background = 0x000000;
    custom.text = 0xffffff;
    // 255 × 0.45 + 0.5 = 115.25; the colour factor does not touch the muted colour.
    custom.loudness_factor = 0.5f;
    EXPECT_EQ(band_colour(0.0f, {0.0f, 1.0f}, 1.0f, custom, {}), (Colour{115, 115, 115, 255}));
}

TEST(BandColour, ExclusiveHighEndCountsHiAsJustOutside) {
    const LookColours look;
    EXPECT_EQ(band_colour(100.0f, {80.0f, 100.0f, true}, 5.0f, look, {}), kWarning);
    EXPECT_EQ(band_colour(99.99f, {80.0f, 100.0f, true}, 5.0f, look, {}), kGood);
    EXPECT_EQ(band_colour(80.0f, {80.0f, 100.0f, true}, 5.0f, look, {}), kGood);
}

TEST(BandColour, ColourFactorWeighsChannelsAndAlphaAndIsHeldTo255) {
    LookColours look;
    look.loudness_factor = 0.5f;
    // 63 × 0.5 + 0.5 = 32, 208 × 0.5 + 0.5 = 104.5 → 104, 127 × 0.5 + 0.5 = 64, 255 × 0.5 + 0.5 = 128.
    EXPECT_EQ(band_colour(90.0f, {80.0f, 100.0f}, 5.0f, look, {}), (Colour{32, 104, 64, 128}));
    look.loudness_factor = 2.0f;
    EXPECT_EQ(band_colour(90.0f, {80.0f, 100.0f}, 5.0f, look, {}), (Colour{126, 255, 254, 255}));
}

TEST(BandColour, OnlyTheAlarmColourBreathesAndOnlyWithMotionAndBreathing) {
    const LookColours look;
    // sin(2π × 0.625 / 2.5) = 1: the deepest point of the pulse, 1 − 0.15 = 0.85 at full strength.
    Breath deep{true, true, 1.0f, 0.625};
    const Colour faded = band_colour(200.0f, {80.0f, 100.0f}, 5.0f, look, deep);
    EXPECT_EQ(faded, (Colour{217, 43, 43, 217}));
    EXPECT_EQ(band_colour(103.0f, {80.0f, 100.0f}, 5.0f, look, deep), kWarning);
    EXPECT_EQ(band_colour(90.0f, {80.0f, 100.0f}, 5.0f, look, deep), kGood);

    for (Breath still : {Breath{false, true, 1.0f, 0.625}, Breath{true, false, 1.0f, 0.625}}) {
        EXPECT_EQ(band_colour(200.0f, {80.0f, 100.0f}, 5.0f, look, still), kAlarm);
    }
    // Where the wave is lowest (sin = −1) the pulse is 1: steady.
    EXPECT_EQ(band_colour(200.0f, {80.0f, 100.0f}, 5.0f, look, {true, true, 1.0f, 1.875}), kAlarm);
    // Strength 0 pulses like full strength; half strength fades half as far.
    EXPECT_FLOAT_EQ(breath_pulse({true, true, 0.0f, 0.625}), 0.85f);
    EXPECT_FLOAT_EQ(breath_pulse({true, true, 0.5f, 0.625}), 0.925f);
}

TEST(ColourWords, BuiltInAndLookColours) {
    LookColours look;
    EXPECT_EQ(colour_word(ColourWord::Accent, look), opaque(0xffa500));
    EXPECT_EQ(colour_word(ColourWord::Highlight, look), opaque(0x00b4ff));
    EXPECT_EQ(colour_word(ColourWord::Good, look), kGood);
    EXPECT_EQ(colour_word(ColourWord::Warning, look), kWarning);
    EXPECT_EQ(colour_word(ColourWord::Alarm, look), kAlarm);
    EXPECT_EQ(colour_word(ColourWord::Text, look), opaque(0xdcdce6));
    EXPECT_EQ(colour_word(ColourWord::Dim, look), opaque(0x3c465a));
    look.one_colour = true;
    EXPECT_EQ(colour_word(ColourWord::Accent, look), opaque(0x00b4ff));

    LookColours paper;
    paper.present = true;
    paper.accent = 0x112233;
    paper.highlight = 0x445566;
    EXPECT_EQ(colour_word(ColourWord::Accent, paper), opaque(0x445566));
    EXPECT_EQ(colour_word(ColourWord::Highlight, paper), opaque(0x112233));
    paper.one_colour = true;
    EXPECT_EQ(colour_word(ColourWord::Accent, paper), opaque(0x112233));
}

}  // namespace
}  // namespace korvane::kvl
