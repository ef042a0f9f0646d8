// The GUIDE: its chapter table as the program carries it, the list with and without the studio
// module, the chapter set_tab chooses, and how the blocks are drawn.

#include <gtest/gtest.h>

#include <imgui.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "live/live_state.h"
#include "modules/generation.h"
#include "modules/installed.h"
#include "screens/guide/guide_chapters.h"
#include "screens/guide/guide_screen.h"
#include "support/scratch_data_folder.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "ui/text.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

struct ChapterRow {
    std::string_view title;
    std::string_view title_block;
    std::size_t blocks;
    std::vector<std::string_view> headings;
};

const std::vector<ChapterRow>& chapter_table() {
    static const std::vector<ChapterRow> rows = {
        {"1. Philosophy of Speed", "1. THE PHILOSOPHY OF SPEED (BEYOND BASICS)", 15,
         {"THE 333HZ REALITY", "THE FRICTION CIRCLE (GG DIAGRAM)"}},
        {"2. Advanced Braking Physics", "2. ADVANCED BRAKING PHYSICS & TRAIL BRAKING", 15,
         {"THE 'SHARK FIN' TRACE", "WHY THE RECTANGLE IS SLOW"}},
        {"3. Traction & Differentials", "3. TRACTION, DIFFERENTIALS & YAW", 15,
         {"DIFFERENTIAL TUNING (THE DARK ART)", "POWER LOCK (ACCELERATION)", "COAST LOCK (BRAKING/ENTRY)"}},
        {"4. Aero: Centers of Pressure", "4. AERODYNAMICS: CENTER OF PRESSURE (CoP)", 16,
         {"THE AERO SEESAW", "RAKE ANGLE (THE SECRET WEAPON)"}},
        {"5. Tyre Molecular Dynamics", "5. TYRE THERMODYNAMICS & HYSTERESIS", 13,
         {"MOLECULAR FRICTION", "THE I/M/O MATRIX"}},
        {"6. Suspension: Frequencies", "6. SUSPENSION: FREQUENCIES & MOTION RATIO", 11,
         {"NATURAL FREQUENCY (HZ)", "THE MOTION RATIO TRAP"}},
        {"7. Dampers: Histograms", "7. DAMPERS: HISTOGRAMS & PACKERS", 14, {"BUMP VS REBOUND", "PACKERS (BUMP STOPS)"}},
        {"8. FFB: Pneumatic Trail", "8. FFB: PNEUMATIC TRAIL & SELF ALIGNMENT", 12, {"WHY STEERING GOES LIGHT"}},
        {"9. Fuel Strategy Math", "9. RACE STRATEGY: FUEL MATH", 14, {"WEIGHT PENALTY", "LIFT AND COAST (L&C)"}},
        {"10. Ghost Data Analysis", "10. GHOST DATA ANALYSIS", 14,
         {"READING THE DELTA", "CASE A: THE OVERSLOW", "CASE B: THE LATE THROTTLE"}},
        {"11. Setup: Car Layouts (FR/MR)", "11. CAR LAYOUTS: FR vs MR vs RR", 16,
         {"FR (FRONT ENGINE) - e.g. AMG, BMW M4", "MR (MID ENGINE) - e.g. Ferrari 296, Audi R8",
          "RR (REAR ENGINE) - e.g. Porsche 911"}},
        {"12. Setup: Rain Engineering", "12. RAIN ENGINEERING (WET SETUP)", 16,
         {"THE GOLDEN RULES OF RAIN", "1. SOFTEN EVERYTHING", "2. RAISE THE CAR", "3. MAX WING"}},
        {"13. Setup Troubleshooting A", "13. SETUP TROUBLESHOOTING MATRIX (A)", 15, {}},
        {"14. Setup Troubleshooting B", "14. SETUP TROUBLESHOOTING MATRIX (B)", 13, {}},
        {"15. Connection Issues", "15. CONNECTION ISSUES & SHARED MEMORY", 14,
         {"STEP 1: ENABLE IN CONTENT MANAGER", "STEP 2: CHECK MEMORY FORMAT", "STEP 3: PERMISSIONS"}},
        {"16. Technical Support", "16. TECHNICAL SUPPORT", 10, {"SETUP DOWNLOADS FAILED?", "INVALID LAPS"}},
        {"Watching a friend drive", "WATCHING A FRIEND DRIVE", 16,
         {"ON THE MACHINE THAT WILL WATCH", "ON THE MACHINE THAT IS DRIVING", "WHAT THE WATCHER SEES"}},
        {"When streaming does not work", "WHEN STREAMING DOES NOT WORK", 17,
         {"THE DRIVER'S COUNT IS CLIMBING, THE WATCHER'S IS ZERO", "BOTH COUNTS ARE ZERO", "NOBODY IS IN THE LIST",
          "IT ARRIVES, BUT IN JUMPS"}},
        {"Setups from the cloud", "SETUPS FROM THE CLOUD", 8, {"SETUP CLOUD"}},
        {"The panel inside the game", "THE PANEL INSIDE THE GAME", 8, {"PUTTING IT IN", "OPENING IT"}},
        {"Modules", "MODULES", 9, {"DOWNLOAD, TURN ON, TURN OFF", "WHERE ITS TAB IS"}},
        {"Making it look yours", "MAKING IT LOOK YOURS", 7, {"SIZE, SPACE, COLOUR AND EDGES", "GIVING IT AWAY"}},
        {"Writing your own screen", "WRITING YOUR OWN SCREEN", 34,
         {"A NUMBER, A BAR, A LINE", "WORDS", "SAYING SOMETHING, AND DOING IT", "REMEMBERING SOMETHING",
          "AGAINST ANOTHER LAP", "DRAWING", "WHERE IT GOES"}},
    };
    return rows;
}

TEST(GuideChapters, AsTheTableHasThem) {
    const auto chapters = guide_chapters(true);
    ASSERT_EQ(chapters.size(), chapter_table().size());
    std::set<GuideKind> kinds;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const GuideChapter& c = *chapters[i];
        const ChapterRow& row = chapter_table()[i];
        EXPECT_EQ(c.title, row.title);
        ASSERT_FALSE(c.blocks.empty());
        EXPECT_EQ(c.blocks[0].kind, GuideKind::Title) << row.title;
        EXPECT_EQ(c.blocks[0].text, row.title_block);
        EXPECT_EQ(c.blocks.size(), row.blocks) << row.title;
        std::vector<std::string_view> headings;
        for (const GuideBlock& b : c.blocks) {
            kinds.insert(b.kind);
            if (b.kind == GuideKind::Heading) headings.push_back(b.text);
            EXPECT_EQ(b.text.empty(), b.kind == GuideKind::Gap) << row.title;
        }
        EXPECT_EQ(headings, row.headings) << row.title;
    }
    EXPECT_EQ(kinds.size(), 11u) << "every kind of block is used";
}

class GuideStudio : public testing::ScratchDataFolder {
protected:
    void studio(bool on) {
        Installed installed;
        if (on) {
            installed.downloaded = {"kvl"};
            installed.enabled = {"kvl"};
        }
        write_installed(installed);
        ++module_generation;
    }
};

TEST_F(GuideStudio, TheListWithAndWithoutTheStudioModule) {
    studio(false);
    EXPECT_EQ(list_guide_chapters().size(), 22u);
    studio(true);
    const auto with = list_guide_chapters();
    ASSERT_EQ(with.size(), 23u);
    EXPECT_EQ(with.back()->title, "Writing your own screen");
}

TEST_F(GuideStudio, SetTabChoosesAChapter) {
    constexpr unsigned largest = std::numeric_limits<unsigned>::max();
    struct Case {
        bool studio;
        unsigned index;
        unsigned chosen;
    };
    const Case cases[] = {
        {false, largest, 16}, {true, largest, 16}, {false, 17, 17}, {false, 40, 21}, {true, 40, 22}, {true, 3, 3},
    };
    for (const Case& c : cases) {
        studio(c.studio);
        GuideScreen screen;
        screen.set_tab(c.index);
        EXPECT_EQ(screen.chapter(), c.chosen) << c.studio << " " << c.index;
    }
}

TEST_F(GuideStudio, AChapterPastTheListShowsTheFirst) {
    studio(true);
    GuideScreen screen;
    screen.set_tab(22);
    studio(false);  // the studio chapter is gone, the choice is not
    HeadlessUi ui;
    LiveState live;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("1. THE PHILOSOPHY OF SPEED (BEYOND BASICS)"), nullptr);
}

TEST_F(GuideStudio, AClickOnASectionOpensIt) {
    studio(false);
    GuideScreen screen;
    HeadlessUi ui;
    LiveState live;
    auto draw = [&] { screen.ui(live); };
    ui.frame(draw);
    ui.frame(draw);
    EXPECT_EQ(screen.title(), "GUIDE");
    EXPECT_TRUE(screen.tabs().empty());
    const auto at = ui::find_control("9. Fuel Strategy Math");
    ASSERT_TRUE(at);
    ui.click(at->centre(), draw);
    ui.frame(draw);
    EXPECT_EQ(screen.chapter(), 8u);
    EXPECT_NE(ui.find_text("9. RACE STRATEGY: FUEL MATH"), nullptr);
}

// Where the cursor is after one block, from the top.
float height_of(HeadlessUi& ui, const GuideBlock& block) {
    float h = 0.0f;
    ui.frame([&] {
        const float y = ImGui::GetCursorPosY();
        draw_guide_block(block);
        h = ImGui::GetCursorPosY() - y;
    });
    return h;
}

TEST(GuideBlocks, SpacesAroundBlocks) {
    HeadlessUi ui;
    EXPECT_FLOAT_EQ(height_of(ui, {GuideKind::Gap, {}}), 8.0f);
    EXPECT_TRUE(ui.texts().empty());

    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    ui::TextStyle title{19.0f, ui::look_accent(), ui::Face::Bold};
    const float text_h = ui::text_size("TITLE", title).y;
    EXPECT_NEAR(height_of(ui, {GuideKind::Title, "TITLE"}), 4.0f + text_h + spacing + 6.0f, 0.01f);
    ASSERT_NE(ui.find_text("TITLE"), nullptr);
    EXPECT_EQ(ui.find_text("TITLE")->size, 19.0f);
}

TEST(GuideBlocks, HeadingColourFollowsTheOneColourSwitch) {
    HeadlessUi ui;
    ui.frame([] { draw_guide_block({GuideKind::Heading, "H"}); });
    EXPECT_EQ(ui.find_text("H")->colour, ui::builtin_highlight);
    ui::active_look().present = true;
    ui::active_look().one_colour = true;
    ui.frame([] { draw_guide_block({GuideKind::Heading, "H"}); });
    EXPECT_EQ(ui.find_text("H")->colour, ui::look_accent());
}

TEST(GuideBlocks, KindsAndTheirColours) {
    HeadlessUi ui;
    struct Case {
        GuideKind kind;
        ui::Rgba8 colour;
        ui::Face face;
    };
    const Case cases[] = {
        {GuideKind::Code, ui::rgb(150, 150, 150), ui::Face::Mono},
        {GuideKind::AlarmCode, ui::faded(ui::builtin_alarm, 0.85f), ui::Face::Mono},
        {GuideKind::Tip, ui::builtin_good, ui::Face::Sans},
        {GuideKind::Caution, ui::builtin_warning, ui::Face::Sans},
        {GuideKind::Problem, ui::builtin_alarm, ui::Face::Sans},
        {GuideKind::Fix, ui::builtin_good, ui::Face::Sans},
        {GuideKind::Equation, ui::builtin_accent, ui::Face::Mono},
    };
    for (const Case& c : cases) {
        ui.frame([&] { draw_guide_block({c.kind, "block text"}); });
        const ui::DrawRecord* t = ui.find_text("block text");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->colour, c.colour) << static_cast<int>(c.kind);
        EXPECT_EQ(t->face, c.face) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace korvane
