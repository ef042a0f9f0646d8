#include "screens/ffb/ffb_screen.h"

#include <mutex>

#include "live/live_state.h"
#include "screens/dashboard/columns.h"
#include "screens/ffb/ffb_figures.h"
#include "screens/ffb/ffb_panels.h"
#include "screens/live_frame.h"
#include "ui/area.h"
#include "widgets/panel.h"
#include "widgets/rows.h"

namespace korvane {
namespace {

constexpr float k_between_rows = 12.0f;

}  // namespace

FfbFrame copy_ffb_frame(const LiveState& live) {
    return {*live.newest, live.laps.empty() ? nullptr : live.laps.back(), thinned_ring(live.samples),
            clip_window(live.samples)};
}

void FfbScreen::ui(LiveState& live) {
    std::optional<FfbFrame> frame;
    {
        std::unique_lock lock = live_screen_frame(live);
        if (!lock) return;
        frame = copy_ffb_frame(live);
    }
    break_at_the_line(frame->history);
    draw_ffb(*frame);
}

void draw_ffb(const FfbFrame& frame) {
    const Reading& r = frame.reading;
    // These three keep their own heights.
    equal_columns({[&] { widgets::panel("STEERING", [&] { steering_body(r); }); },
                   [&] { widgets::panel("GAIN TUNING", [&] { gain_tuning_body(r, frame.clip); }); },
                   [&] { widgets::panel("INPUT", [&] { input_body(r); }); }});
    ui::add_space(k_between_rows);
    widgets::panel_pair(
        "ffb-feel", "WHAT SHAPES THE FEEL", [&] { feel_body(r); }, "THE LAST LAP FELT LIKE",
        [&] { last_lap_body(frame.last_lap.get()); });
    ui::add_space(k_between_rows);
    widgets::panel("SIGNAL HISTORY", [&] { signal_history_body(frame.history); });
}

}  // namespace korvane
