#include "screens/records/records_screen.h"

#include <mutex>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "screens/records/records_panels.h"
#include "ui/area.h"
#include "widgets/panel.h"
#include "widgets/tabs.h"

namespace korvane {

namespace {

constexpr float k_between_rows = 12.0f;

const std::vector<std::string>& tab_titles() {
    static const std::vector<std::string> titles{"HERE AND NOW", "EVERYTHING KEPT", "PAST SESSIONS"};
    return titles;
}

std::vector<LapTimes> copy_lap_times(const LiveState& live) {
    std::vector<LapTimes> out;
    out.reserve(live.laps.size());
    for (const SharedLap& lap : live.laps)
        if (lap) out.push_back({lap->lap_number, lap->lap_time_ms, lap->sectors, lap->valid});
    return out;
}

}  // namespace

RecordsScreen::RecordsScreen(const std::atomic<bool>& logbook_on) : logbook_on_(logbook_on) {}

std::vector<std::string> RecordsScreen::tabs() const { return tab_titles(); }

void RecordsScreen::set_tab(unsigned index) {
    if (index >= tab_titles().size()) return;
    if (index == 2) sessions_listed_ = false;
    tab_ = index;
}

std::optional<std::uint64_t> RecordsScreen::shown_reading_key(const LiveState& live) const {
    ReadingKey key;
    key.add(tab_);
    if (live.newest) {
        const Fixed& f = live.newest->fixed;
        key.add(1).add(f.car_model).add(f.track).add(f.track_config);
    }
    if (tab_ == 0) add_finished_laps(key, live.laps);
    if (tab_ == 2) key.add(live.laps_written ? 1 + std::uint64_t{*live.laps_written} : 0);
    return key.value();
}

void RecordsScreen::ui(LiveState& live) {
    const unsigned before = tab_;
    tab_ = sub_tab_bar(tab_titles(), tab_);
    if (user_subtab(live, "RECORDS", tab_titles()[tab_])) return;
    if (tab_ != before && tab_ == 2) sessions_listed_ = false;
    if (!store_) store_ = open_records_store();
    if (tab_ == 2) past_sessions(live);
    else records_tabs(live);
}

void RecordsScreen::records_tabs(LiveState& live) {
    std::optional<RecordsFrame> frame;
    {
        std::lock_guard lock(live.mutex);
        if (live.newest) frame = RecordsFrame{live.newest->fixed, tab_ == 0 ? copy_lap_times(live) : std::vector<LapTimes>{}};
    }
    if (!frame) {
        if (tab_ == 1) every_record_kept_panel(*store_, records_order_);
        else show_waiting_for_simulator();
        return;
    }
    bring_reference_up_to_date(reference_, *store_, frame->fixed);
    if (tab_ == 1) {
        every_record_kept_panel(*store_, records_order_);
        return;
    }
    here_and_now_row(*frame, reference_.reference);
    ui::add_space(k_between_rows);
    laps_against_reference_panel(frame->laps, reference_.reference);
}

void RecordsScreen::past_sessions(LiveState& live) {
    if (!sessions_listed_) {
        kept_sessions_ = list_past_sessions();
        sessions_listed_ = true;
    }
    LogbookPanelInput input;
    input.sessions = kept_sessions_;
    {
        std::lock_guard lock(live.mutex);
        input.laps_written = live.laps_written;
    }
    {
        std::lock_guard lock(live.mutex);
        if (live.newest) {
            input.car = live.newest->fixed.car_model;
            input.track = live.newest->fixed.track;
        }
    }
    input.module_on = logbook_on_.load();
    widgets::panel("EVERY SESSION KEPT", [&] { logbook_panel(input, logbook_); });
}

}  // namespace korvane
