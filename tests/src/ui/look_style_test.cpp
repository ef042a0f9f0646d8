// The look written into ImGui's style, the face of the stock widgets, and the motion state
// over simulated time, in headless frames.

#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>

#include "look/palettes.h"
#include "support/scratch_data_folder.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/repaint.h"
#include "ui/testing/headless.h"

namespace korvane::ui {
namespace {

void expect_colour(const ImVec4& got, float r, float g, float b, float a, const char* what) {
    EXPECT_NEAR(got.x, r, 0.003f) << what;
    EXPECT_NEAR(got.y, g, 0.003f) << what;
    EXPECT_NEAR(got.z, b, 0.003f) << what;
    EXPECT_NEAR(got.w, a, 0.003f) << what;
}

TEST(LookStyle, PaperThenTerminalSwitchesThemeRoundingSpacingAndSelection) {
    testing::HeadlessUi ui;
    ImGuiStyle& style = ImGui::GetStyle();
    ImGuiStyle dark_defaults;
    ImGui::StyleColorsDark(&dark_defaults);
    ImGuiStyle light_defaults;
    ImGui::StyleColorsLight(&light_defaults);

    Chosen paper;
    paper.palette = "Paper";
    paper.corners = LookCorners::Soft;
    paper.density = LookDensity::Tight;
    resolve_look(paper);
    apply_look_to_style(style);
    EXPECT_TRUE(active_look().light_background);
    // Light theme underneath: a colour the look leaves alone takes the light default.
    expect_colour(style.Colors[ImGuiCol_PlotLines], light_defaults.Colors[ImGuiCol_PlotLines].x,
                  light_defaults.Colors[ImGuiCol_PlotLines].y, light_defaults.Colors[ImGuiCol_PlotLines].z,
                  light_defaults.Colors[ImGuiCol_PlotLines].w, "plot lines");
    expect_colour(style.Colors[ImGuiCol_WindowBg], 0xf4 / 255.0f, 0xf4 / 255.0f, 0xf0 / 255.0f, 1.0f, "window");
    expect_colour(style.Colors[ImGuiCol_Text], 0x1c / 255.0f, 0x1e / 255.0f, 0x24 / 255.0f, 1.0f, "text");
    expect_colour(style.Colors[ImGuiCol_Border], 0xba / 255.0f, 0xbc / 255.0f, 0xc4 / 255.0f, 1.0f, "border");
    // Widget fill: the text colour at 12 %, alpha 31; straight alpha in the style.
    EXPECT_NEAR(style.Colors[ImGuiCol_FrameBg].w, 31.0f / 255.0f, 0.003f);
    for (float r : {style.FrameRounding, style.GrabRounding, style.TabRounding, style.ChildRounding}) {
        EXPECT_FLOAT_EQ(r, 4.0f);
    }
    EXPECT_FLOAT_EQ(style.WindowRounding, dark_defaults.WindowRounding);
    EXPECT_FLOAT_EQ(style.PopupRounding, dark_defaults.PopupRounding);
    EXPECT_FLOAT_EQ(style.FrameBorderSize, 1.0f);
    EXPECT_FLOAT_EQ(style.ItemSpacing.x, 8.0f * 0.7f);
    EXPECT_FLOAT_EQ(style.ItemSpacing.y, 4.0f * 0.7f);
    EXPECT_FLOAT_EQ(style.FramePadding.x, 4.0f * 0.7f);
    EXPECT_FLOAT_EQ(style.FramePadding.y, 3.0f * 0.7f);

    Chosen terminal;
    terminal.density = LookDensity::Roomy;
    resolve_look(terminal);
    apply_look_to_style(style);
    EXPECT_FALSE(active_look().light_background);
    expect_colour(style.Colors[ImGuiCol_PlotLines], dark_defaults.Colors[ImGuiCol_PlotLines].x,
                  dark_defaults.Colors[ImGuiCol_PlotLines].y, dark_defaults.Colors[ImGuiCol_PlotLines].z,
                  dark_defaults.Colors[ImGuiCol_PlotLines].w, "plot lines");
    expect_colour(style.Colors[ImGuiCol_WindowBg], 10 / 255.0f, 10 / 255.0f, 15 / 255.0f, 1.0f, "window");
    expect_colour(style.Colors[ImGuiCol_FrameBg], 1.0f, 1.0f, 1.0f, 18.0f / 255.0f, "widget fill");
    // Selection: accent 00b4ff at 35 % is (0, 63, 89, 89) premultiplied.
    expect_colour(style.Colors[ImGuiCol_TextSelectedBg], 0.0f, 63.0f / 89.0f, 1.0f, 89.0f / 255.0f, "selection");
    for (float r : {style.FrameRounding, style.GrabRounding, style.TabRounding, style.ChildRounding}) {
        EXPECT_FLOAT_EQ(r, 0.0f);
    }
    EXPECT_FLOAT_EQ(style.ItemSpacing.x, 8.0f * 1.4f);
    EXPECT_FLOAT_EQ(style.FramePadding.y, 3.0f * 1.4f);

    resolve_look(Chosen{});
    apply_look_to_style(style);
    EXPECT_FLOAT_EQ(style.ItemSpacing.x, dark_defaults.ItemSpacing.x);
    EXPECT_FLOAT_EQ(style.ItemSpacing.y, dark_defaults.ItemSpacing.y);
    EXPECT_FLOAT_EQ(style.FramePadding.x, dark_defaults.FramePadding.x);
    EXPECT_FLOAT_EQ(style.FramePadding.y, dark_defaults.FramePadding.y);
}

TEST(LookStyle, NoToolkitBlueIsLeftUnderAmber) {
    testing::HeadlessUi ui;
    ImGuiStyle& style = ImGui::GetStyle();
    Chosen amber;
    amber.palette = "Amber";
    resolve_look(amber);
    apply_look_to_style(style);
    // Amber has no blue to speak of: each of these parts leans to red, as its accent does.
    for (const ImGuiCol col : {ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_Button, ImGuiCol_TitleBg,
                               ImGuiCol_TitleBgActive, ImGuiCol_FrameBgActive, ImGuiCol_SliderGrabActive,
                               ImGuiCol_Tab, ImGuiCol_TabActive, ImGuiCol_ResizeGrip, ImGuiCol_SeparatorActive}) {
        const ImVec4 c = style.Colors[col];
        EXPECT_GE(c.x, c.z) << ImGui::GetStyleColorName(col);
    }
    resolve_look(Chosen{});
    apply_look_to_style(style);
}

TEST(LookStyle, StockWidgetsAreMonospaceUnlessTheLookMixesFaces) {
    testing::HeadlessUi ui;
    ui.frame([] {});
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], font_for(Face::Mono, 14.0f));
    Chosen mixed;
    mixed.mixed_face = true;
    resolve_look(mixed);
    EXPECT_TRUE(fonts_need_rebuild());
    ui.frame([] {});
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], font_for(Face::Sans, 14.0f));
    resolve_look(Chosen{});
    ui.frame([] {});
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], font_for(Face::Mono, 14.0f));
}

TEST(ActiveLookColours, SlotsBeforeAndAfterAResolve) {
    testing::HeadlessUi ui;
    EXPECT_FALSE(active_look().present);
    const SlotColours& builtin = builtin_colours();
    for (std::size_t slot = 0; slot < k_slots; ++slot) EXPECT_EQ(look_colour(slot), from_hex(builtin[slot]));

    Chosen c;
    c.palette = "ice";
    c.one_colour = true;
    c.loudness = LookLoudness::Quiet;
    resolve_look(c);
    EXPECT_TRUE(active_look().present);
    const SlotColours ice = builtin_palettes()[2].colours;
    for (std::size_t slot = 0; slot < k_slots; ++slot) EXPECT_EQ(look_colour(slot), from_hex(ice[slot]));
    EXPECT_EQ(emphasis_colour(), look_accent());
    EXPECT_FLOAT_EQ(active_look().loudness_factor, 0.72f);
}

class LookModule : public korvane::testing::ScratchDataFolder {};

TEST_F(LookModule, AppliesTheFileOnlyWhileTheModuleIsOn) {
    testing::HeadlessUi ui;
    std::filesystem::create_directories(data());
    std::ofstream(data() / "look.json") << R"({"palette":"Paper","scale":"Large","density":"Tight"})";
    apply_look_module(Installed{{"look"}, {"look"}});
    EXPECT_EQ(active_look().background, 0xf4f4f0u);
    EXPECT_FLOAT_EQ(text_scale(), 1.15f);
    apply_look_module(Installed{{"look"}, {}});
    EXPECT_TRUE(active_look().present);
    EXPECT_EQ(active_look().background, 0x0a0a0fu);
    EXPECT_FLOAT_EQ(text_scale(), 1.0f);
}

// Drives one frame per step and answers each frame's factor for a widget at the top and one
// at the bottom edge of an 800-point display.
struct Reveal {
    float top;
    float bottom;
};

std::vector<Reveal> reveal_over(testing::HeadlessUi& ui, int frames, float dt) {
    std::vector<Reveal> out;
    for (int i = 0; i < frames; ++i) {
        Reveal r{};
        ui.frame([&] { r = {motion_factor(101, 0.0f), motion_factor(202, 800.0f)}; }, dt);
        out.push_back(r);
    }
    return out;
}

TEST(MotionFactor, RevealsOverTheDurationWithTheCascade) {
    struct Case {
        float strength, pace, duration, bottom_delay;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.35f, 0.55f},
        {1.0f, 1.6f, 0.56f, 0.55f},
        {1.0f, 0.6f, 0.21f, 0.55f},
        {0.5f, 1.0f, 0.265f, 0.275f},
    };
    constexpr float dt = 0.005f;
    for (const Case& c : cases) {
        testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
        motion_state().on = true;
        motion_state().strength = c.strength;
        motion_state().pace = c.pace;
        const auto seen = reveal_over(ui, static_cast<int>(c.duration / dt) + 20, dt);
        EXPECT_FLOAT_EQ(seen.front().top, 0.0f);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const float t = std::min(static_cast<float>(i) * dt / c.duration, 1.0f);
            EXPECT_NEAR(seen[i].top, t, 0.02f) << c.strength << "/" << c.pace << " frame " << i;
            if (t < c.bottom_delay - 0.02f) {
                EXPECT_FLOAT_EQ(seen[i].bottom, 0.0f) << "frame " << i;
            }
            const float expected_bottom = std::clamp((t - c.bottom_delay) / (1.0f - c.bottom_delay), 0.0f, 1.0f);
            EXPECT_NEAR(seen[i].bottom, expected_bottom, 0.05f) << c.strength << "/" << c.pace << " frame " << i;
        }
        EXPECT_FLOAT_EQ(seen.back().top, 1.0f);
        EXPECT_FLOAT_EQ(seen.back().bottom, 1.0f);  // both arrive together
    }
}

TEST(MotionFactor, OneAtOnceWhileMotionIsOffOrForAnIdAlreadyRevealed) {
    testing::HeadlessUi ui;
    const auto off = reveal_over(ui, 2, 0.01f);
    EXPECT_FLOAT_EQ(off[0].top, 1.0f);
    EXPECT_FLOAT_EQ(off[0].bottom, 1.0f);

    motion_state().on = true;
    motion_state().cascade = false;
    const auto first = reveal_over(ui, 100, 0.01f);
    EXPECT_FLOAT_EQ(first.front().bottom, 0.0f);
    EXPECT_NEAR(first[10].bottom, first[10].top, 1e-6f);  // no cascade: no delay by place
    EXPECT_FLOAT_EQ(reveal_over(ui, 1, 0.01f)[0].top, 1.0f);
}

class MotionModule : public korvane::testing::ScratchDataFolder {};

TEST_F(MotionModule, FollowsTheModuleAndTicksOnlyWhileOn) {
    testing::HeadlessUi ui;
    std::filesystem::create_directories(data());
    std::ofstream(data() / "motion.json") << R"({"strength":"Gentle","pace":"Quick","drift":false})";
    take_repaint_wait(std::chrono::seconds(1));

    apply_motion_module(Installed{{"motion"}, {}});
    EXPECT_FALSE(motion_state().on);
    EXPECT_FLOAT_EQ(motion_state().strength, 1.0f);
    EXPECT_TRUE(motion_state().drift);
    ui.frame([] { motion_tick(); }, 0.5f);
    EXPECT_FALSE(repaint_requested());
    EXPECT_FLOAT_EQ(motion_state().clock, 0.0f);

    apply_motion_module(Installed{{"motion"}, {"motion"}});
    EXPECT_TRUE(motion_state().on);
    EXPECT_FLOAT_EQ(motion_state().strength, 0.5f);
    EXPECT_FLOAT_EQ(motion_state().pace, 0.6f);
    EXPECT_FALSE(motion_state().drift);
    ui.frame([] { motion_tick(); }, 0.5f);
    EXPECT_TRUE(repaint_requested());
    EXPECT_FLOAT_EQ(motion_state().clock, static_cast<float>(ui.time()));
    take_repaint_wait(std::chrono::seconds(1));

    MotionChosen calm;
    calm.pace = MotionPace::Calm;
    save_motion_settings(calm);
    EXPECT_TRUE(motion_state().on);
    EXPECT_FLOAT_EQ(motion_state().pace, 1.6f);
    EXPECT_FLOAT_EQ(motion_state().strength, 1.0f);
    EXPECT_EQ(load_motion_settings(), calm);
}

}  // namespace
}  // namespace korvane::ui
