#pragma once

// The SETTINGS screen: six tabs over a working copy of the configuration, which reaches
// config.json only when it is saved (SAVE on ENGINEER, SHARING and SYSTEM; at once for the
// units on DISPLAY); the zoom of the whole window; the in-game panel's install, check and
// removal; and which build runs. Everything runs on the window thread: the file is read and
// written in the frame of the click, and the panel check at most every half second.
//
// When the configuration file exists but could not be read, the reason is kept and every save
// answers with it until a load works: the defaults standing in never overwrite the user's file.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "overlay/panel_files.h"
#include "screens/screen.h"

namespace korvane {

class SettingsScreen : public Screen {
public:
    using GameFinder = std::function<std::optional<std::filesystem::path>()>;
    using LoadedConfig = std::expected<AppConfig, std::string>;

    // `loaded` is load_config's answer; the finder is find_ac_install without a hint.
    explicit SettingsScreen(LoadedConfig loaded, GameFinder find_game = {}, const Clock& clock = steady_clock());

    std::string title() const override { return "SETTINGS"; }
    std::vector<std::string> tabs() const override;
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;
    // Shows nothing of the live state.
    std::optional<std::uint64_t> shown_reading_key(const LiveState&) const override { return 0; }
    std::optional<std::string> unsaved_changes() const override;
    std::expected<void, std::string> save_unsaved() override;
    void take_over(Screen& before) override;

    unsigned tab() const { return tab_; }
    AppConfig& working_config() { return working_; }
    const std::optional<std::string>& status_line() const { return status_; }
    const std::optional<InstallOutcome>& install_outcome() const { return install_outcome_; }
    // The panel check the rows show, if one has run.
    const std::optional<PanelInstallCheck>& last_panel_check() const { return panel_check_; }

    // Where the game was looked for, shown while it is not found; the Steam libraries unless
    // a test says otherwise.
    std::function<std::string()> describe_search;

    // What SAVE, RELOAD and a unit click do.
    void save();
    void reload();
    void save_units();

private:
    void draw_tab();
    void draw_panel_tab();
    void refresh_panel_check(bool force);
    void panel_action(std::string_view button);
    bool save_blocked(bool units);

    AppConfig working_;
    AppConfig saved_;  // as last loaded or saved, for the "not saved" mark
    std::optional<std::string> unreadable_;  // why the file could not be read, until a load works
    std::optional<std::string> status_;
    std::optional<InstallOutcome> install_outcome_;
    unsigned tab_ = 0;

    GameFinder find_game_;
    const Clock& clock_;
    std::optional<PanelInstallCheck> panel_check_;
    std::optional<std::string> search_text_;  // with a check that found no game folder
    Clock::time_point checked_at_{};
    int panel_drawn_frame_ = -2;
};

}  // namespace korvane
