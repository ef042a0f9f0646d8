#pragma once

// The CIRCUIT tab that the "circuit" module adds: the loaded track in 3D, orbited or flown
// through, with the current lap drawn on the road coloured by a channel, its legend and
// read-out, the overlays, and the controls for the camera and for how much is drawn. Each
// frame copies what it needs out of the live state under its lock and draws from the copy.
//
//   for (auto& screen : circuit::circuit_tab_screens()) tabs.push_back(std::move(screen));

#include <memory>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "circuit/circuit_view.h"
#include "modules/module_records.h"
#include "screens/screen.h"

namespace korvane {
struct LiveState;
}

namespace korvane::circuit {

inline constexpr const char* k_circuit_title = "CIRCUIT";
inline constexpr const char* k_circuit_view_caption = "circuit view";

// What one frame takes out of the live state.
struct CircuitCopy {
    std::vector<Sample> lap;  // the current lap, every step-th sample (step = ceiling(n / 600))
    float top_speed = 1.0f;   // over all of the current lap, at least 1
    std::optional<Sample> newest;
    std::uint64_t stamp = 0;        // best_lap_stamp of the session's laps
    std::vector<SharedLap> laps;    // only when the best lap is taken again this frame
    bool take_best = false;
    bool track_changed = false;
};

// Under the live state's lock: the current lap and the newest sample every frame, the track
// only when its counter moved (into `view.track`), the car's shape when it changed, the laps
// when the best lap is due again.
CircuitCopy copy_circuit_frame(const LiveState& live, CircuitView& view, Clock::time_point now);
// Without the lock: the view's points and projection for a new track, the best lap's samples
// and the formula's lap data.
void settle_circuit_copy(CircuitView& view, CircuitCopy& copy, Clock::time_point now);

class CircuitScreen final : public Screen {
public:
    CircuitScreen(std::optional<Module> entry, const Clock& clock);

    std::string title() const override { return k_circuit_title; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;

    CircuitView& view() { return view_; }
    const std::optional<Module>& entry() const { return entry_; }
    const Clock& clock() const { return clock_; }

private:
    std::optional<Module> entry_;
    const Clock& clock_;
    CircuitView view_;
};

// The tab object for the module's entry (none: no module note).
std::unique_ptr<Screen> make_circuit_screen(std::optional<Module> entry, const Clock& clock = steady_clock());
// What the "circuit" module adds to the window: one CIRCUIT tab under the module list's entry.
std::vector<std::unique_ptr<Screen>> circuit_tab_screens();

void circuit_screen_ui(CircuitScreen& tab, LiveState& live);

// The panel body of THE CIRCUIT: the view, its overlays and (EVERYTHING) the height profile.
void draw_circuit_view(CircuitView& view, const CircuitCopy& copy);

}  // namespace korvane::circuit
