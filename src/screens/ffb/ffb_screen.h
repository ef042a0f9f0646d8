#pragma once

// The FFB screen: the wheel, whether the force feedback clips, the pedals, what loads the
// tyres, how the last lap felt and the steering over recent laps. It keeps nothing of its
// own; under the `LiveState` lock it copies the reading and the last lap's pointer and thins
// the ring, and everything else is worked out and drawn after the lock is released.

#include <optional>
#include <string>
#include <vector>

#include "screens/ffb/ffb_figures.h"
#include "screens/screen.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"
#include "telemetry/sample.h"

namespace korvane {

class FfbScreen : public Screen {
public:
    std::string title() const override { return "FFB"; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;
};

// What one frame needs from the shared state.
struct FfbFrame {
    Reading reading;
    SharedLap last_lap;           // null while no lap has finished
    std::vector<Sample> history;  // the thinned ring, oldest first
    ClipWindow clip;              // the ring's last 10 s
};

// Copied under the lock, which the caller holds; the ring's line crossings are not yet broken.
FfbFrame copy_ffb_frame(const LiveState& live);
void draw_ffb(const FfbFrame& frame);

}  // namespace korvane
