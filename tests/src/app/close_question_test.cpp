// Closing the window with settings moved and not saved: the window asks first, and each answer
// does what it says; a module change in between keeps the moves.

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "config/config_file.h"
#include "modules/generation.h"
#include "modules/installed.h"
#include "screens/settings/settings_figures.h"
#include "screens/settings/settings_screen.h"
#include "support/wait_for_workers.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

const Box k_window{0, 0, 1280, 800};

struct CountingCommands : testing::NoCommands {
    void close() override { ++closes; }
    int closes = 0;
};

class CloseQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        write_installed({});
        ASSERT_TRUE(save_config(default_config()));
        auto built = build_screen_list(read_installed());
        app_ = testing::app_past_the_splash(std::move(built.screens));
        app_->module_tab_entries = std::move(built.module_tab_entries);
        app_->launched = true;
    }
    void TearDown() override { write_installed({}); }

    SettingsScreen& settings() {
        for (auto& s : app_->screens) {
            if (auto* found = dynamic_cast<SettingsScreen*>(s.get())) return *found;
        }
        throw std::runtime_error("no SETTINGS");
    }
    void frame() {
        for (int i = 0; i < 3; ++i) ui_.frame([&] { app_update(*app_, k_window, commands_); });
    }
    void press(std::string_view caption) {
        frame();
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), [&] { app_update(*app_, k_window, commands_); });
        ui_.mouse_away();
    }
    // A moved slider on ENGINEER, not saved.
    void move_a_slider() {
        settings().set_tab(settings::Engineer);
        settings().working_config().alerts.brake_temp_max = 777.0f;
    }

    ui::testing::HeadlessUi ui_;
    CountingCommands commands_;
    std::unique_ptr<App> app_;
};

TEST_F(CloseQuestion, NothingUnsavedClosesAtOnce) {
    EXPECT_TRUE(app_may_close(*app_));
    frame();
    EXPECT_EQ(ui_.find_text("NOT SAVED YET"), nullptr);
}

TEST_F(CloseQuestion, UnsavedSettingsAreAskedAboutAndEachAnswerKeepsItsWord) {
    const float on_disk = load_config()->alerts.brake_temp_max;
    move_a_slider();
    EXPECT_FALSE(app_may_close(*app_)) << "the close waits";
    frame();
    EXPECT_NE(ui_.find_text("NOT SAVED YET"), nullptr);
    EXPECT_NE(ui_.find_text("SETTINGS › ENGINEER: changed and not saved"), nullptr);

    press("STAY");
    frame();
    EXPECT_EQ(ui_.find_text("NOT SAVED YET"), nullptr);
    EXPECT_EQ(settings().working_config().alerts.brake_temp_max, 777.0f) << "staying keeps the move";
    EXPECT_EQ(commands_.closes, 0);

    EXPECT_FALSE(app_may_close(*app_)) << "asked again at the next close";
    press("CLOSE WITHOUT SAVING");
    EXPECT_EQ(commands_.closes, 1);
    EXPECT_TRUE(app_may_close(*app_));
    EXPECT_EQ(load_config()->alerts.brake_temp_max, on_disk) << "nothing was written";
}

TEST_F(CloseQuestion, SaveAndCloseWritesTheMovesFirst) {
    move_a_slider();
    ASSERT_FALSE(app_may_close(*app_));
    press("SAVE AND CLOSE");
    EXPECT_EQ(commands_.closes, 1);
    EXPECT_EQ(load_config()->alerts.brake_temp_max, 777.0f);
    EXPECT_FALSE(settings().unsaved_changes());
    EXPECT_TRUE(app_may_close(*app_));
}

TEST_F(CloseQuestion, AModuleChangeKeepsTheUnsavedMoves) {
    move_a_slider();
    module_generation.fetch_add(1);
    frame();
    ASSERT_EQ(app_->module_generation_seen, module_generation.load()) << "the screens were built again";
    EXPECT_EQ(settings().working_config().alerts.brake_temp_max, 777.0f);
    EXPECT_EQ(settings().tab(), settings::Engineer);
    EXPECT_TRUE(settings().unsaved_changes()) << "still marked, still asked about";
    EXPECT_FALSE(app_may_close(*app_));
}

}  // namespace
}  // namespace korvane
