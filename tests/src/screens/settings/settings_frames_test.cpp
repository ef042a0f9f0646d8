// The SETTINGS screen in headless frames over a scratch data folder and a temp game folder:
// the in-game panel's install, check and removal as the buttons do them, SAVE and RELOAD and
// their texts, a file that cannot be read never overwritten, sliders that hold what they show.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "config/config_file.h"
#include "live/live_state.h"
#include "overlay/panel_files.h"
#include "screens/live_frame.h"
#include "screens/settings/settings_figures.h"
#include "screens/settings/settings_screen.h"
#include "support/scratch_data_folder.h"
#include "support/temp_folder.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"
#include "ui/zoom.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using ui::testing::HeadlessUi;

class SettingsFrames : public testing::ScratchDataFolder {
protected:
    void draw() { ui_.frame([&] { screen().ui(live_); }); }
    bool shown(std::string_view text) const { return ui_.find_text(text) != nullptr; }
    bool control(std::string_view caption) const { return ui::find_control(caption).has_value(); }
    // Presses a control of the last frame, as the pointer would.
    void press(std::string_view caption) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), [&] { screen().ui(live_); });
        ui_.mouse_away();
        draw();
    }
    SettingsScreen& screen() {
        if (!screen_) screen_ = std::make_unique<SettingsScreen>(load_config(), [this] { return game_; }, clock_);
        return *screen_;
    }
    fs::path app_folder() const { return panel_app_folder(*game_); }
    fs::path config_file() const { return data() / "config.json"; }

    HeadlessUi ui_;
    LiveState live_;
    FakeClock clock_;
    testing::TempFolder game_folder_;
    std::optional<fs::path> game_ = game_folder_.path();
    std::unique_ptr<SettingsScreen> screen_;
};

TEST_F(SettingsFrames, InstallCheckAndRemoveThePanel) {
    game_folder_.write("extension/internal/lua-sdk", "");  // the patch's marker, a file here
    screen().set_tab(settings::InGamePanel);
    draw();
    EXPECT_TRUE(shown(game_->string()));
    EXPECT_TRUE(shown("installed"));
    EXPECT_TRUE(shown("not installed"));
    EXPECT_FALSE(control("REMOVE"));

    press("INSTALL INTO THE GAME");
    ASSERT_TRUE(screen().install_outcome());
    EXPECT_EQ(*screen().install_outcome(), (InstallOutcome{true, "22 files written into the game"}));
    EXPECT_TRUE(shown("22 files written into the game"));
    EXPECT_TRUE(shown("0.4.8, current"));  // checked again right after the action
    for (const PanelFile& f : panel_files()) EXPECT_EQ(testing::read_file(app_folder() / f.name), f.bytes) << f.name;

    press("REINSTALL");
    EXPECT_TRUE(shown("already current — nothing needed writing"));

    // One byte changed outside the program: seen at the next check, not before.
    const fs::path changed = app_folder() / panel_files()[5].name;
    std::string bytes = testing::read_file(changed);
    bytes[0] = static_cast<char>(bytes[0] ^ 1);
    testing::write_file(changed, bytes);
    draw();
    EXPECT_TRUE(shown("0.4.8, current")) << "the rows show the last check";
    clock_.advance_ms(500);
    draw();
    EXPECT_TRUE(shown("0.4.8, and this build ships something different"));

    // REMOVE takes the carried files and leaves the user's own.
    game_folder_.write("apps/lua/ac_korvane/my_notes.txt", "mine");
    press("REMOVE");
    EXPECT_EQ(screen().install_outcome()->text, "22 files removed");
    EXPECT_TRUE(fs::exists(app_folder() / "my_notes.txt"));
    EXPECT_FALSE(fs::exists(app_folder() / k_panel_main_file));
    EXPECT_TRUE(shown("not installed"));
    EXPECT_TRUE(control("INSTALL INTO THE GAME"));
}

TEST_F(SettingsFrames, TheCheckRunsAgainWhenTheTabOpens) {
    screen().set_tab(settings::InGamePanel);
    draw();
    EXPECT_TRUE(shown("not installed"));
    ASSERT_TRUE(install_panel_files(game_).ok);  // done elsewhere, while another tab shows
    screen().set_tab(settings::About);
    draw();
    screen().set_tab(settings::InGamePanel);
    draw();
    EXPECT_TRUE(shown("0.4.8, current"));
    EXPECT_TRUE(shown(settings::k_open_in_game)) << "how to open what was installed";
}

TEST_F(SettingsFrames, NoGameFound) {
    game_.reset();
    screen().describe_search = [] { return std::string("Looked in the Steam libraries /s/one, /s/two."); };
    screen().set_tab(settings::InGamePanel);
    draw();
    EXPECT_TRUE(shown("not found"));
    EXPECT_TRUE(shown("Looked in the Steam libraries /s/one, /s/two.")) << "where it looked";
    EXPECT_TRUE(shown("unknown — there is no game folder to look in")) << "nothing is known of the patch";
    EXPECT_FALSE(shown("not installed — the game has no Lua apps without it"));
    EXPECT_TRUE(shown("not installed"));
    EXPECT_TRUE(control("INSTALL INTO THE GAME"));
    EXPECT_FALSE(control("REINSTALL"));
    EXPECT_FALSE(control("REMOVE"));
    press("INSTALL INTO THE GAME");
    EXPECT_EQ(*screen().install_outcome(), (InstallOutcome{false, "no Assetto Corsa installation was found"}));
}

TEST_F(SettingsFrames, SaveAndReloadRoundTrips) {
    screen().set_tab(settings::Engineer);
    draw();
    EXPECT_FALSE(shown(settings::k_not_saved));
    screen().working_config().alerts.brake_temp_max = 950.0f;
    draw();
    EXPECT_TRUE(shown(settings::k_not_saved)) << "a move not yet saved is marked";
    const std::uint64_t before = config_generation.load();
    press("SAVE");
    EXPECT_EQ(screen().status_line(), std::string(settings::k_saved));
    EXPECT_TRUE(shown("saved — in use from now on"));
    EXPECT_FALSE(shown(settings::k_not_saved));
    EXPECT_EQ(load_config()->alerts.brake_temp_max, 950.0f);
    EXPECT_EQ(config_generation.load(), before + 1) << "the session work and the screens take it";

    // Unsaved moves are dropped by RELOAD.
    screen().working_config().alerts.brake_temp_max = 400.0f;
    press("RELOAD");
    EXPECT_EQ(screen().working_config().alerts.brake_temp_max, 950.0f);
    EXPECT_EQ(screen().status_line(), std::string(settings::k_reloaded));
    EXPECT_FALSE(shown(settings::k_not_saved));

    // What is opened once at start says so.
    screen().set_tab(settings::Sharing);
    draw();
    screen().working_config().overlay.broadcast_to = "friend-pc:9001";
    draw();
    EXPECT_TRUE(shown(settings::k_not_saved));
    press("SAVE");
    EXPECT_EQ(screen().status_line(), "saved — applies after a restart");
}

TEST_F(SettingsFrames, AFailingSaveThenAWorkingOne) {
    screen();  // the file exists from here on
    const fs::path in_the_way = data() / fmt::format(".config.json.{}.tmp", ::getpid());
    fs::create_directories(in_the_way / "x");
    screen().save();
    ASSERT_TRUE(screen().status_line());
    EXPECT_TRUE(screen().status_line()->starts_with("could not save: ")) << *screen().status_line();
    EXPECT_FALSE(screen().status_line()->starts_with("could not save: could not save")) << *screen().status_line();
    fs::remove_all(in_the_way);
    screen().save();
    EXPECT_EQ(screen().status_line(), std::string(settings::k_saved));
}

TEST_F(SettingsFrames, AFailedReloadKeepsTheEditsAndTheFile) {
    screen().working_config().history_size = 777;
    fs::remove(config_file());
    fs::create_directories(config_file() / "inside");  // a folder where the file should be
    screen().reload();
    ASSERT_TRUE(screen().status_line());
    EXPECT_TRUE(screen().status_line()->starts_with("could not reload: ")) << *screen().status_line();
    EXPECT_EQ(screen().working_config().history_size, 777u);
    screen().save();
    EXPECT_TRUE(screen().status_line()->starts_with("could not save: config.json could not be read — "));
    EXPECT_TRUE(fs::is_directory(config_file() / "inside"));
}

TEST_F(SettingsFrames, AnUnreadableFileIsNeverOverwritten) {
    fs::create_directories(config_file() / "inside");
    screen().set_tab(settings::Display);
    draw();
    draw();
    press("bar");  // a unit click saves at once: refused here
    EXPECT_TRUE(screen().status_line()->starts_with("could not save: config.json could not be read — "));
    EXPECT_EQ(screen().working_config().pressure_unit, PressureUnit::Bar);
    screen().save();
    EXPECT_TRUE(fs::is_directory(config_file() / "inside"));

    // Once a load works, saving works again.
    fs::remove_all(config_file());
    screen().reload();
    EXPECT_EQ(screen().status_line(), std::string(settings::k_reloaded));
    screen().save();
    EXPECT_EQ(screen().status_line(), std::string(settings::k_saved));
}

TEST_F(SettingsFrames, UnitClicksSaveAtOnceAndTheStatusShowsOnEveryTab) {
    screen().set_tab(settings::Display);
    draw();
    draw();
    press("psi");  // already chosen: still saved
    EXPECT_EQ(screen().status_line(), std::string(settings::k_units_saved));
    press("°F");
    EXPECT_EQ(load_config()->temp_unit, TempUnit::Fahrenheit);
    screen().set_tab(settings::Engineer);
    draw();
    EXPECT_TRUE(shown("saved"));
}

TEST_F(SettingsFrames, SlidersHoldWhatTheyShowAndSaveWritesIt) {
    AppConfig c = default_config();
    c.target_tyre_pressure = 45.0f;  // in range for the file, past the slider
    c.update_rate = 5;
    c.history_size = 10000;
    ASSERT_TRUE(save_config(c));
    screen().set_tab(settings::Engineer);
    draw();
    EXPECT_EQ(screen().working_config().target_tyre_pressure, 40.0f);
    screen().set_tab(settings::System);
    draw();
    EXPECT_EQ(screen().working_config().update_rate, 8u);
    EXPECT_EQ(screen().working_config().history_size, 2000u);
    press("SAVE");
    const auto saved = load_config();
    EXPECT_EQ(saved->target_tyre_pressure, 40.0f);
    EXPECT_EQ(saved->update_rate, 8u);
}

TEST_F(SettingsFrames, TypedAddressesOutliveATabSwitch) {
    screen().set_tab(settings::Sharing);
    draw();
    screen().working_config().overlay.broadcast_to = "friend-pc:9001";
    screen().set_tab(settings::Display);
    draw();
    screen().set_tab(settings::Sharing);
    draw();
    EXPECT_EQ(screen().working_config().overlay.broadcast_to, "friend-pc:9001");
    EXPECT_TRUE(control("SAVE"));
}

TEST_F(SettingsFrames, AUserScreenInTheSubTabDrawsNothingElse) {
    set_user_subtab_hook([](LiveState&, std::string_view screen, std::string_view tab) {
        return screen == "SETTINGS" && tab == "ENGINEER";
    });
    screen().save();
    screen().set_tab(settings::Engineer);
    draw();
    EXPECT_FALSE(control("SAVE"));
    EXPECT_FALSE(shown(settings::k_saved));
    EXPECT_FALSE(shown("WHAT COUNTS AS WRONG"));
    screen().set_tab(settings::System);
    draw();
    EXPECT_TRUE(control("SAVE"));
    set_user_subtab_hook({});
}

// A slider's value stands beside its track, where the grab cannot cover a digit, and the
// labels after the values start at one x.
TEST_F(SettingsFrames, NoSliderGrabCoversItsValue) {
    screen().set_tab(settings::Engineer);
    screen().working_config().target_tyre_pressure = 27.5f;
    draw();
    std::optional<float> value_x;
    for (const char* label : {"target hot pressure (psi)", "tyre window, low (°C)", "brake ceiling (°C)"}) {
        const auto track = ui::find_control(label);
        const auto value = ui::find_control(std::string(label) + " value");
        ASSERT_TRUE(track && value) << label;
        EXPECT_GE(value->min.x, track->max.x) << label;
        EXPECT_NEAR(value->centre().y, track->centre().y, 1.0f) << label;
        if (value_x) {
            EXPECT_FLOAT_EQ(value->min.x, *value_x) << label;
        }
        value_x = value->min.x;
    }
    screen().set_tab(settings::System);
    draw();
    const auto tick = ui::find_control("tick (ms)");
    const auto ms = ui::find_control("tick (ms) value");
    ASSERT_TRUE(tick && ms);
    EXPECT_GE(ms->min.x, tick->max.x);
}

TEST_F(SettingsFrames, ZoomFromPresetsAndTheSliderOnRelease) {
    screen().set_tab(settings::Display);
    draw();
    draw();
    press("4K");
    EXPECT_FLOAT_EQ(ui::zoom_factor(), 1.6f);

    // Dragging the slider to its left end: the zoom follows when it is let go.
    const auto slider = ui::find_control("scale");
    ASSERT_TRUE(slider);
    ui_.mouse(slider->centre(), true);
    draw();
    ui_.mouse(ImVec2(slider->min.x + 1.0f, slider->centre().y), true);
    draw();
    draw();
    EXPECT_FLOAT_EQ(ui::zoom_factor(), 1.6f) << "not while dragging";
    ui_.mouse(ImVec2(slider->min.x + 1.0f, slider->centre().y), false);
    draw();
    EXPECT_FLOAT_EQ(ui::zoom_factor(), ui::k_zoom_min);
    ui::set_zoom_factor(1.0f);
}

TEST_F(SettingsFrames, TheScreenObject) {
    EXPECT_EQ(screen().title(), "SETTINGS");
    EXPECT_EQ(screen().tabs(), (std::vector<std::string>{"DISPLAY", "ENGINEER", "IN-GAME PANEL", "SHARING", "SYSTEM",
                                                         "ABOUT"}));
    EXPECT_FALSE(screen().replaces());
    screen().set_tab(5);
    screen().set_tab(6);
    EXPECT_EQ(screen().tab(), 5u);
    draw();
    EXPECT_TRUE(shown("0.4.8"));
    EXPECT_TRUE(shown("linux · x86_64"));
}

}  // namespace
}  // namespace korvane
