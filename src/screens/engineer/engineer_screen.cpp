#include "screens/engineer/engineer_screen.h"

#include <imgui.h>

#include <bit>
#include <cstdint>
#include <mutex>

#include "engineer/debrief.h"
#include "live/live_state.h"
#include "screens/dashboard/columns.h"
#include "screens/engineer/engineer_panels.h"
#include "screens/engineer/pressures_figures.h"
#include "screens/live_frame.h"
#include "telemetry/car_class.h"
#include "ui/area.h"
#include "widgets/panel.h"

namespace korvane {
namespace {

constexpr float k_between_panels = 12.0f;

const std::vector<std::string>& tab_titles() {
    static const std::vector<std::string> titles{"LIVE FEED", "POST-STINT", "PRESSURES"};
    return titles;
}

CornerLimits limits_for(const Reading& r, const AlertsConfig& alerts) {
    return choose_temperature_windows(alerts, car_class_of(r.fixed.car_model));
}

}  // namespace

std::optional<EngineerFrame> copy_engineer_frame(const LiveState& live, unsigned tab) {
    if (!live.newest) return std::nullopt;
    EngineerFrame f;
    f.reading = *live.newest;
    if (tab == 0 || tab == 1) f.laps = live.laps;
    if (tab == 0) f.live_advice = live.live_advice;
    if (tab == 1) f.ranges = live.track_sections();
    if (tab == 1 || tab == 2) f.ideal_hot_pressures = live.ideal_hot_pressures;
    return f;
}

EngineerScreen::EngineerScreen(AppConfig config) : config_(std::move(config)) {}

std::vector<std::string> EngineerScreen::tabs() const { return tab_titles(); }

void EngineerScreen::set_tab(unsigned index) {
    if (index < tab_titles().size()) tab_ = index;
}

std::optional<std::uint64_t> EngineerScreen::shown_reading_key(const LiveState& live) const {
    if (tab_ != 1 || !live.newest) return std::nullopt;
    ReadingKey key;
    add_finished_laps(key, live.laps);
    key.add(live.track_generation);
    for (const float psi : pressure_figures(*live.newest, config_, live.ideal_hot_pressures).targets) {
        key.add(std::bit_cast<std::uint32_t>(psi));
    }
    return key.value();
}

void EngineerScreen::ui(LiveState& live) {
    std::optional<EngineerFrame> frame;
    {
        const LiveSubTabs tabs{"ENGINEER", tab_titles(), &tab_};
        std::unique_lock lock = live_screen_frame(live, &tabs);
        if (!lock) return;
        frame = copy_engineer_frame(live, tab_);
    }
    if (!frame) return;
    switch (tab_) {
        case 1: draw_post_stint(*frame, config_); break;
        case 2: draw_pressures(*frame, config_); break;
        default: draw_live_feed(*frame, config_); break;
    }
}

void draw_live_feed(const EngineerFrame& frame, const AppConfig& config) {
    const Reading& r = frame.reading;
    const CornerLimits limits = limits_for(r, config.alerts);
    const LapRecord* last = frame.laps.empty() ? nullptr : frame.laps.back().get();
    equal_columns({[&] { widgets::panel("LIVE ADVICE", [&] { live_advice_body(frame.live_advice); }); },
                   [&] { widgets::panel("DRIVING STYLE", [&] { driving_style_body(last); }); }});
    ui::add_space(k_between_panels);
    equal_columns({[&] { widgets::panel("WHAT THE TYRES ARE DOING", [&] { tyres_now_body(r, config); }); },
                   [&] { widgets::panel("WHAT THE BRAKES ARE DOING", [&] { brakes_now_body(r, limits, config.temp_unit); }); }});
    ui::add_space(k_between_panels);
    widgets::panel("THE STINT SO FAR", [&] { stint_so_far_body(frame.laps); });
}

void draw_post_stint(const EngineerFrame& frame, const AppConfig& config) {
    const std::span<const SharedLap> laps = frame.laps;
    const LapRecord* last = laps.empty() ? nullptr : laps.back().get();
    // Judged against the one target of each wheel that LIVE FEED and PRESSURES show.
    const WheelTargets targets = pressure_figures(frame.reading, config, frame.ideal_hot_pressures).targets;
    const std::vector<Advice> debrief = last ? build_debrief(*last, config, targets) : std::vector<Advice>{};
    const std::vector<CornerMeasure> corners =
        last && !last->telemetry_trace.empty() ? lap_corners(last->telemetry_trace, frame.ranges)
                                                : std::vector<CornerMeasure>{};
    const TimeToFind time = where_to_find_the_time(laps, corners, frame.ranges);
    const std::vector<HeatFinding> worst =
        last ? worst_findings(*last, corners, frame.ranges, config.alerts, config.temp_unit) : std::vector<HeatFinding>{};
    const std::vector<Attribution> attribution = attribute_symptoms(laps);

    widgets::panel("WHAT TO FIX, FROM THE LAP THAT ENDED", [&] { what_to_fix_body(laps, debrief); });
    ui::add_space(k_between_panels);
    widgets::panel("WHERE TO FIND THE TIME", [&] { where_to_find_the_time_body(time); });
    ui::add_space(k_between_panels);
    widgets::panel("WHERE IT GOT WORST", [&] { where_it_got_worst_body(last != nullptr, worst); });
    ui::add_space(k_between_panels);
    equal_columns({[&] { widgets::panel("THE LAP THAT ENDED", [&] { lap_that_ended_body(laps, corners); }); },
                   [&] {
                       widgets::panel("OVER THE STINT — THE CAR OR THE DRIVING",
                                      [&] { car_or_driving_body(laps, attribution); });
                       ui::add_space(k_between_panels);
                       widgets::panel("WHAT THE CAR DID OVER THE STINT", [&] { stint_change_body(laps, config); });
                   }});
    ui::add_space(k_between_panels);
    widgets::panel("LAP BY LAP", [&] { lap_by_lap_body(laps); });
}

void draw_pressures(const EngineerFrame& frame, const AppConfig& config) {
    const Reading& r = frame.reading;
    const CornerLimits limits = limits_for(r, config.alerts);
    const PressureFigures p = pressure_figures(r, config, frame.ideal_hot_pressures);
    equal_columns({[&] { widgets::panel("COLD PRESSURE TARGET", [&] { cold_pressure_target_body(p); }); },
                   [&] { widgets::panel("NOW, PER CORNER", [&] { now_per_corner_body(r, p, limits); }); }});
}

}  // namespace korvane
