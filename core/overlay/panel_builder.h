#pragma once

// Fills one panel frame from what the session work has at the end of a tick. Plain
// inputs only, so the tick calls it without this module knowing its state.

#include <cstdint>
#include <span>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "overlay/panel_frame.h"
#include "telemetry/reading.h"

namespace korvane {

// Figures the session works out itself, beside those the reading carries.
struct PanelFigures {
    std::int32_t best_lap_ms = 0;  // the best lap Korvane has seen this session; 0 when none
    float fuel_per_lap = 0.0f;     // litres measured over the last laps; 0 when not known
    float fuel_laps_left = 0.0f;   // the engineer's estimate; 0 when not known
};

// `newest` may be null before the first reading. `live_advice` is the published live
// list; its first entries fill the message slots. A block switched off in `overlay`
// leaves its figures zero and its bit clear. The sequence word is left 0: the writer
// owns it.
PanelFrame build_panel_frame(const Reading* newest, std::span<const Advice> live_advice,
                             const PanelFigures& figures, const OverlayConfig& overlay);

}  // namespace korvane
