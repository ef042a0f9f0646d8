// The call-out and motion modules' own settings as the MODULES detail draws them, and the
// call-out line's two forms.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/callout_settings.h"
#include "modules/generation.h"
#include "look/motion_settings.h"
#include "screens/modules/setting_rows.h"
#include "support/drawn_buttons.h"
#include "support/scratch_data_folder.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using testing::drawn_primary;

class SettingRows : public testing::ScratchDataFolder {
protected:
    void draw(const std::function<void()>& body) {
        body_ = body;
        ui_.frame(body_);
    }
    void press(std::string_view caption) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), body_);
        ui_.mouse_away();
        ui_.frame(body_, 0.5f);  // long enough for the hover to fade
    }
    std::string file(const char* name) const {
        std::ifstream in(data() / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ui::testing::HeadlessUi ui_;
    std::function<void()> body_;
};

TEST_F(SettingRows, TheCallOutChoicesStartAtTheirDefaultsAndSaveBothKeys) {
    draw([] { callout_settings_section(); });
    EXPECT_EQ(drawn_primary(ui_, "ANYTHING WORTH SAYING"), true);
    EXPECT_EQ(drawn_primary(ui_, "ONE LINE"), true);
    EXPECT_EQ(drawn_primary(ui_, "EVERYTHING IT NOTICES"), false);
    EXPECT_NE(ui_.find_text("Critical findings and warnings. Notes stay on the engineer's tab."), nullptr);

    std::filesystem::create_directories(data());
    std::ofstream(data() / "callout.json") << R"({"much":"Whole"})";
    ui_.frame(body_);
    EXPECT_EQ(drawn_primary(ui_, "THE WHOLE FINDING"), true);

    const auto before = module_generation.load();
    press("EVERYTHING IT NOTICES");
    EXPECT_EQ(file("callout.json"), "{\n  \"when\": \"Everything\",\n  \"much\": \"Whole\"\n}");
    EXPECT_GT(module_generation.load(), before);
    EXPECT_EQ(drawn_primary(ui_, "EVERYTHING IT NOTICES"), true);

    // The current value again: nothing written, the counter still.
    const auto after = module_generation.load();
    press("EVERYTHING IT NOTICES");
    EXPECT_EQ(module_generation.load(), after);
}

Advice finding(std::string action) {
    Advice a;
    a.category = "Strategy";
    a.headline = "FUEL LOW: 2 laps";
    a.action = std::move(action);
    a.severity = Severity::Crit;
    a.score = 0.9f;
    return a;
}

TEST_F(SettingRows, TheCallOutLineInBothForms) {
    const ui::Rgba8 colour = ui::rgb(255, 50, 50);
    const Advice full = finding("BOX BOX BOX");
    draw([&] { callout_line_body(false, full, colour); });
    const ui::DrawRecord* category = ui_.find_text("Strategy");
    const ui::DrawRecord* verdict = ui_.find_text("FUEL LOW: 2 laps");
    const ui::DrawRecord* action = ui_.find_text("BOX BOX BOX");
    ASSERT_TRUE(category && verdict && action);
    EXPECT_EQ(category->colour, colour);
    EXPECT_EQ(action->colour, colour);
    EXPECT_FLOAT_EQ(category->size, 11.0f);
    EXPECT_FLOAT_EQ(verdict->size, 14.0f);
    // One row, left to right, 8 points apart.
    EXPECT_NEAR(verdict->rect.min.x - category->rect.max.x, 8.0f, 0.5f);
    EXPECT_NEAR(action->rect.min.x - verdict->rect.max.x, 8.0f, 0.5f);
    EXPECT_LT(std::abs(action->rect.min.y - verdict->rect.min.y), 0.5f);

    const Advice bare = finding("");
    draw([&] { callout_line_body(false, bare, colour); });
    EXPECT_NE(ui_.find_text("FUEL LOW: 2 laps"), nullptr);
    EXPECT_EQ(ui_.records(ui::DrawRecord::Kind::Text).size(), 2u);

    draw([&] { callout_line_body(true, full, colour); });
    EXPECT_NE(ui_.find_text("FUEL LOW: 2 laps"), nullptr);
    EXPECT_NE(ui_.find_text("▲"), nullptr);  // the finding's own row, with its marker
}

TEST_F(SettingRows, MotionChoicesWriteOnlyOnAChange) {
    draw([] { motion_settings_group(); });
    EXPECT_EQ(drawn_primary(ui_, "PUT IT ALL BACK"), false);
    EXPECT_EQ(drawn_primary(ui_, "STEADY"), true);
    press("STEADY");
    EXPECT_FALSE(std::filesystem::exists(data() / "motion.json"));

    press("QUICK");
    EXPECT_EQ(load_motion_settings().pace, MotionPace::Quick);
    EXPECT_EQ(drawn_primary(ui_, "PUT IT ALL BACK"), true);
    EXPECT_NE(ui_.find_text("Everything is over in about half the time. Still movement, but brisk."), nullptr);

    press("ON");  // the first switch: panels rise
    EXPECT_FALSE(load_motion_settings().rise);
    press("PUT IT ALL BACK");
    EXPECT_EQ(load_motion_settings(), MotionChosen{});
}

}  // namespace
}  // namespace korvane
