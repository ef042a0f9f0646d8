#include "screens/strategy/strategy_screen.h"

#include <mutex>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "screens/strategy/strategy_figures.h"
#include "screens/strategy/strategy_panels.h"
#include "ui/area.h"
#include "widgets/panel.h"
#include "widgets/rows.h"

namespace korvane {
namespace {

constexpr float k_between_rows = 12.0f;

}  // namespace

void StrategyScreen::ui(LiveState& live) {
    std::optional<StrategyFrame> frame;
    {
        std::unique_lock lock = live_screen_frame(live);
        if (!lock) return;
        frame = StrategyFrame{*live.newest, live.laps};
    }
    draw_strategy(*frame);
}

void draw_strategy(const StrategyFrame& frame) {
    const Reading& r = frame.reading;
    const LapMeans means = lap_means(frame.laps);
    const WhenToStop stop = when_to_stop(r, frame.laps);
    widgets::panel("WHEN TO STOP", [&] { when_to_stop_body(stop); });
    ui::add_space(k_between_rows);
    widgets::panel_pair(
        "strategy-fuel", "FUEL CALCULATOR", [&] { strategy_grid("strategy-fuel-grid", fuel_lines(r, means)); },
        top_wear_title(r.capabilities), [&] { wear_body(top_wear_meters(r), k_no_wear_note); });
    ui::add_space(k_between_rows);
    widgets::panel_pair(
        "strategy-pace", "RACE PACE HISTORY", [&] { pace_history_body(pace_rows(frame.laps)); }, "ENVIRONMENT",
        [&] { strategy_grid("strategy-environment-grid", environment_lines(r)); });
    ui::add_space(k_between_rows);
    widgets::panel_pair(
        "strategy-stint", "WHAT ENDS THE STINT", [&] { strategy_grid("strategy-stint-grid", stint_lines(r, means)); },
        bottom_wear_title(r.capabilities), [&] { wear_body(bottom_wear_meters(r), k_one_consumable_note); });
}

}  // namespace korvane
