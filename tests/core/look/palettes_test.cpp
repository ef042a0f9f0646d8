#include <gtest/gtest.h>

#include "look/palettes.h"

namespace korvane {
namespace {

Chosen look_of(std::string palette) {
    Chosen c;
    c.palette = std::move(palette);
    return c;
}

TEST(Palettes, FiveInOrderWithTerminalTheBuiltInColours) {
    const auto palettes = builtin_palettes();
    ASSERT_EQ(palettes.size(), 5u);
    const char* names[] = {"Terminal", "Amber", "Ice", "Paper", "Contrast"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(palettes[i].name, names[i]);
    EXPECT_EQ(palettes[0].colours, builtin_colours());
    EXPECT_EQ(palettes[3].colours[k_slot_accent], 0x005ca8u);
}

TEST(Palettes, NamesMatchWithoutRegardToCaseButOtherwiseExactly) {
    const SlotColours paper = builtin_palettes()[3].colours;
    struct Case {
        const char* name;
        bool paper;
    };
    const Case cases[] = {{"Paper", true}, {"paper", true}, {"PAPER", true}, {"Paper ", false}, {"Pape", false},
                          {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(resolve_chosen(look_of(c.name)).colours, legible_slots(c.paper ? paper : builtin_colours())) << c.name;
    }
}

TEST(Palettes, ContrastAndWarmthShiftEverySlotButTheBackground) {
    struct Case {
        LookContrast contrast;
        LookWarmth warmth;
        std::size_t slot;
        std::uint32_t want;
    };
    const Case cases[] = {
        {LookContrast::Softer, LookWarmth::Neutral, k_slot_text, 0xb6b6bf},
        {LookContrast::Sharper, LookWarmth::Neutral, k_slot_accent, 0x00c4ff},
        {LookContrast::Normal, LookWarmth::Warm, k_slot_text, 0xe0dce1},
        {LookContrast::Normal, LookWarmth::Cool, k_slot_text, 0xd5daed},
        {LookContrast::Sharper, LookWarmth::Cool, k_slot_background, 0x0a0a0f},
        {LookContrast::Softer, LookWarmth::Warm, k_slot_background, 0x0a0a0f},
    };
    for (const Case& c : cases) {
        const SlotColours out = shifted_colours(builtin_colours(), c.contrast, c.warmth);
        EXPECT_EQ(out[c.slot], c.want) << static_cast<int>(c.contrast) << "/" << static_cast<int>(c.warmth) << " slot "
                                       << c.slot;
    }
}

TEST(Palettes, NeutralAndNormalLeaveEveryPaletteAsItIs) {
    for (const Palette& p : builtin_palettes()) {
        EXPECT_EQ(shifted_colours(p.colours, LookContrast::Normal, LookWarmth::Neutral), p.colours) << p.name;
    }
}

// Every palette on offer, under every contrast and warmth: each text role at 4.5:1 at least
// on the background and on a panel, and the ink on every verdict fill.
TEST(Palettes, EveryTextRoleOfEveryPaletteIsLegibleOnItsGrounds) {
    const std::pair<std::size_t, const char*> roles[] = {{k_slot_text, "text"},       {k_slot_accent, "accent"},
                                                         {k_slot_highlight, "highlight"}, {k_slot_warning, "warning"},
                                                         {k_slot_alarm, "alarm"},     {k_slot_good, "good"}};
    for (const Palette& p : builtin_palettes()) {
        for (LookContrast contrast : {LookContrast::Softer, LookContrast::Normal, LookContrast::Sharper}) {
            for (LookWarmth warmth : {LookWarmth::Cool, LookWarmth::Neutral, LookWarmth::Warm}) {
                Chosen chosen = look_of(p.name);
                chosen.contrast = contrast;
                chosen.warmth = warmth;
                const SlotColours c = resolve_chosen(chosen).colours;
                const std::string where = p.name + " contrast " + std::to_string(static_cast<int>(contrast)) +
                                          " warmth " + std::to_string(static_cast<int>(warmth));
                for (std::uint32_t ground : {c[k_slot_background], panel_ground_of(c)}) {
                    for (const auto& [slot, name] : roles) {
                        EXPECT_GE(contrast_ratio(c[slot], ground), k_text_contrast) << where << " " << name;
                    }
                    EXPECT_GE(contrast_ratio(weak_text_of(c), ground), k_text_contrast) << where << " captions";
                }
                for (const auto& [slot, name] : roles) {
                    EXPECT_GE(contrast_ratio(ink_on(c[slot]), c[slot]), k_text_contrast) << where << " ink on " << name;
                }
            }
        }
    }
}

TEST(Palettes, AColourShortOfTheBarMovesTheLeastWithinItsFamily) {
    // Paper's warning on its own background falls short; it darkens, keeping its hue's order.
    const std::uint32_t bg = 0xf4f4f0;
    const std::uint32_t moved = legible_on(0x9e7400, bg);
    EXPECT_LT(contrast_ratio(0x9e7400, bg), k_text_contrast);
    EXPECT_GE(contrast_ratio(moved, bg), k_text_contrast);
    EXPECT_LT(contrast_ratio(moved, bg), k_text_contrast + 0.1) << "no further than it needs";
    EXPECT_GT((moved >> 16) & 0xFF, (moved >> 8) & 0xFF);
    EXPECT_GT((moved >> 8) & 0xFF, moved & 0xFF);
    EXPECT_EQ(legible_on(0xffffff, 0x000000), 0xffffffu) << "a colour that reads is left alone";
    EXPECT_NEAR(contrast_ratio(0x000000, 0xffffff), 21.0, 1e-9);
    EXPECT_EQ(ink_on(0x005ca8), 0xffffffu) << "Paper's accent takes white";
    EXPECT_EQ(ink_on(0x00b4ff), 0x000000u);
}

TEST(Palettes, OnlyPaperHasALightBackground) {
    for (const Palette& p : builtin_palettes()) {
        EXPECT_EQ(resolve_chosen(look_of(p.name)).light_background, p.name == "Paper") << p.name;
    }
    EXPECT_TRUE(is_light_background(0x818181));  // 129 000 exactly
    EXPECT_FALSE(is_light_background(0x808080));
}

TEST(Palettes, FactorTables) {
    const float scales[] = {0.88f, 1.0f, 1.15f, 1.32f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(text_scale_of(static_cast<LookScale>(i)), scales[i]);
    const float readings[] = {1.0f, 1.3f, 1.7f};
    const float densities[] = {0.7f, 1.0f, 1.4f};
    const float edges[] = {0.0001f, 1.0f, 2.0f};
    const float grounds[] = {0.0001f, 1.0f, 2.2f};
    const float loudness[] = {0.72f, 1.0f, 1.25f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(reading_factor_of(static_cast<LookReading>(i)), readings[i]);
        EXPECT_FLOAT_EQ(density_factor_of(static_cast<LookDensity>(i)), densities[i]);
        EXPECT_FLOAT_EQ(edge_factor_of(static_cast<LookEdges>(i)), edges[i]);
        EXPECT_FLOAT_EQ(ground_factor_of(static_cast<LookGround>(i)), grounds[i]);
        EXPECT_FLOAT_EQ(loudness_factor_of(static_cast<LookLoudness>(i)), loudness[i]);
    }
}

TEST(Palettes, ResolvedFlagsFollowTheChoices) {
    struct Case {
        LookBehind behind;
        bool paper, lap;
    };
    const Case cases[] = {{LookBehind::Nothing, false, false},
                          {LookBehind::Paper, true, false},
                          {LookBehind::Lap, false, true},
                          {LookBehind::Both, true, true}};
    for (const Case& c : cases) {
        Chosen chosen;
        chosen.behind = c.behind;
        const ResolvedLook r = resolve_chosen(chosen);
        EXPECT_EQ(r.behind_paper, c.paper);
        EXPECT_EQ(r.behind_lap, c.lap);
    }

    Chosen c;
    c.scale = LookScale::Huge;
    c.reading = LookReading::Huge;
    c.corners = LookCorners::Soft;
    c.bars = LookBars::Marked;
    c.headings = LookHeadings::Plain;
    c.one_colour = true;
    c.mixed_face = true;
    c.backdrop = false;
    const ResolvedLook r = resolve_chosen(c);
    EXPECT_FLOAT_EQ(26.0f * r.text_scale * r.reading_factor, 26.0f * 1.32f * 1.7f);
    EXPECT_FLOAT_EQ(r.corner_radius, 4.0f);
    EXPECT_TRUE(r.bars_marked);
    EXPECT_FALSE(r.headings_loud);
    EXPECT_TRUE(r.one_colour);
    EXPECT_TRUE(r.mixed_face);
    EXPECT_FALSE(r.backdrop);

    const ResolvedLook d = resolve_chosen(Chosen{});
    EXPECT_FLOAT_EQ(d.corner_radius, 0.0f);
    EXPECT_TRUE(d.headings_loud);
    EXPECT_FALSE(d.bars_marked);
    EXPECT_TRUE(d.backdrop);
}

}  // namespace
}  // namespace korvane
