#pragma once

// The SETUP screen: ON DISK, the setups of the car being driven with the details of the
// one chosen, and SETUP CLOUD, the cloud's cars, one car's setups and INSTALL. It reads the
// live car once a frame and draws from copies of the block its threads fill; the setup
// manager starts at the first frame and is stopped (and waited for) when the screen ends.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "games/registry.h"
#include "setups/setup_install.h"
#include "screens/screen.h"
#include "setups/setup_cloud_shared.h"

namespace korvane {

// The screen's own choices, kept between frames.
struct SetupChoices {
    unsigned tab = 0;  // 0 ON DISK, 1 SETUP CLOUD
    std::string last_car;    // the last non-empty live car handed to the manager
    std::string last_track;  // and its track
    std::optional<std::size_t> chosen_disk_setup;   // into car_setups
    std::optional<std::size_t> chosen_cloud_setup;  // into chosen_setups
    std::size_t car_row = 0;                        // the CARS row drawn as chosen
    std::optional<InstallResult> install_result;    // the line under INSTALL
};

class SetupScreen : public Screen {
public:
    // The game the window reads (an unknown or planned id reads as Assetto Corsa) and the
    // cloud's requests. The clock paces the manager's refreshes and retries; pressures are
    // shown in `unit`.
    SetupScreen(std::string game_id, SetupCloudFetches fetches, const Clock& clock = steady_clock(),
                PressureUnit unit = PressureUnit::Psi);
    ~SetupScreen() override;
    SetupScreen(const SetupScreen&) = delete;
    SetupScreen& operator=(const SetupScreen&) = delete;

    std::string title() const override { return "SETUP"; }
    std::vector<std::string> tabs() const override;
    std::optional<std::string> replaces() const override { return std::nullopt; }
    // 0 ON DISK, 1 SETUP CLOUD; anything else is ignored.
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;

    const SetupChoices& choices() const { return choices_; }
    SetupChoices& choices() { return choices_; }
    SetupCloudShared& shared() { return *shared_; }
    const std::shared_ptr<SetupCloudShared>& shared_ptr() { return shared_; }
    const GameInfo& game() const { return game_; }
    bool manager_started() const { return manager_started_; }

private:
    // Gives the manager the live car and track when they changed (the car not empty).
    void hand_over(const std::string& car, const std::string& track);

    std::string game_id_;
    const GameInfo& game_;
    const Clock& clock_;
    PressureUnit unit_;
    std::shared_ptr<SetupCloudShared> shared_;
    SetupChoices choices_;
    bool manager_started_ = false;
};

}  // namespace korvane
