#include "screens/setup/setup_screen.h"

#include <mutex>
#include <utility>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "screens/setup/setup_figures.h"
#include "screens/setup/setup_panels.h"
#include "setups/setup_manager.h"
#include "ui/repaint.h"
#include "widgets/tabs.h"

namespace korvane {
namespace {

const std::vector<std::string>& tab_titles() {
    static const std::vector<std::string> titles{"ON DISK", "SETUP CLOUD"};
    return titles;
}

// What one frame takes from the live state.
struct LiveCar {
    std::optional<bool> keeps_setups;  // the reading's word, none without a reading
    std::string car;
    std::string track;
};

LiveCar copy_live_car(const LiveState& live) {
    std::lock_guard lock(live.mutex);
    if (!live.newest) return {};
    return {live.newest->capabilities.setups, live.newest->fixed.car_model, live.newest->fixed.track};
}

// How often a frame is asked for while a thread's result is on its way.
constexpr double k_result_poll_s = 0.25;
constexpr double k_countdown_s = 1.0;

}  // namespace

SetupScreen::SetupScreen(std::string game_id, SetupCloudFetches fetches, const Clock& clock, PressureUnit unit)
    : game_id_(std::move(game_id)),
      game_(game_or_assetto_corsa(game_id_)),
      clock_(clock),
      unit_(unit),
      shared_(std::make_shared<SetupCloudShared>(std::move(fetches))) {}

SetupScreen::~SetupScreen() { stop_setup_manager(*shared_); }

std::vector<std::string> SetupScreen::tabs() const { return tab_titles(); }

void SetupScreen::set_tab(unsigned index) {
    if (index < tab_titles().size()) choices_.tab = index;
}

void SetupScreen::hand_over(const std::string& car, const std::string& track) {
    if (car.empty() || (car == choices_.last_car && track == choices_.last_track)) return;
    {
        std::lock_guard car_lock(shared_->car.mutex());
        std::lock_guard track_lock(shared_->track.mutex());
        shared_->car.unlocked() = car;
        shared_->track.unlocked() = track;
    }
    choices_.last_car = car;
    choices_.last_track = track;
    choices_.chosen_disk_setup.reset();
}

void SetupScreen::ui(LiveState& live) {
    // Started here rather than when built, so the lists that only describe the screens
    // start no thread.
    if (!manager_started_) {
        start_setup_manager(shared_, game_.setups, clock_);
        manager_started_ = true;
    }
    choices_.tab = sub_tab_bar(tab_titles(), choices_.tab);
    if (user_subtab(live, "SETUP", tab_titles()[choices_.tab])) return;

    const LiveCar now = copy_live_car(live);
    if (!game_keeps_setups(now.keeps_setups, game_)) {
        no_setups_panel(game_.display_name);
        return;
    }
    hand_over(now.car, now.track);
    if (choices_.tab == 1) {
        const std::vector<ManifestItem> manifest = shared_->manifest.copy();
        setup_cloud_tab(choices_, shared_, {manifest, now.car, game_.setups, unit_, clock_.now()});
        // The next try's countdown moves once a second.
        if (manifest.empty() && shared_->manifest_failure.copy()) ui::request_repaint_after(k_countdown_s);
    } else {
        on_disk_tab(choices_, now.car, shared_->car_setups.copy(), shared_->setups_folder.copy(), unit_);
    }
    // The threads cannot wake the window themselves: ask for frames until their work is in.
    if (shared_->busy.load() > 0) ui::request_repaint_after(k_result_poll_s);
}

}  // namespace korvane
