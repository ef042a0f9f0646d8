#pragma once

// The STRATEGY screen: whether fuel, the clock or the tyres ends the stint and in how many
// laps, the fuel calculator, the pace of every lap, the conditions and what the pads and
// tread have left. It keeps nothing of its own; the reading and the lap pointers are copied
// under the `LiveState` lock and everything is worked out and drawn after it is released.

#include <optional>
#include <string>
#include <vector>

#include "screens/screen.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"

namespace korvane {

class StrategyScreen : public Screen {
public:
    std::string title() const override { return "STRATEGY"; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;
};

// What one frame needs from the shared state.
struct StrategyFrame {
    Reading reading;
    std::vector<SharedLap> laps;
};

// Every panel of the screen for one frame.
void draw_strategy(const StrategyFrame& frame);

}  // namespace korvane
