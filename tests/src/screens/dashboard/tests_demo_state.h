#pragma once

// A `LiveState` as the demo source leaves it after some readings, for screen tests and the
// benchmark: the ring, the finished laps and the newest reading come from the real session
// work; the findings are set by hand, since the engineer waits for real seconds.

#include <cstddef>
#include <vector>

#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "live/sources.h"

namespace korvane::testing {

inline void drive_demo(LiveState& live, std::size_t readings) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    for (std::size_t i = 0; i < readings; ++i) run_session_tick(loop, live, demo.next());
}

// Until the demo has finished `laps` laps and the ring holds at least `samples` samples.
inline void drive_demo_laps(LiveState& live, std::size_t laps, std::size_t samples = 0) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    while (live.laps.size() < laps || live.samples.size() < samples) run_session_tick(loop, live, demo.next());
}

// As the source thread runs the demo, with the demo's track and car files loaded: until `laps`
// laps have finished, then `more` readings into the next one.
inline void drive_demo_with_files(LiveState& live, std::size_t laps, std::size_t more) {
    auto circuit = build_demo_circuit();
    DemoSource demo(circuit, 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    loop.hooks.load_track = [circuit](const Reading&) { return demo_track_files(*circuit); };
    loop.hooks.load_car = [circuit](const Reading&) { return demo_car_files(*circuit); };
    while (live.laps.size() < laps) run_session_tick(loop, live, demo.next());
    for (std::size_t i = 0; i < more; ++i) run_session_tick(loop, live, demo.next());
}

inline Advice demo_finding(Severity severity, float score, std::string headline, std::string action) {
    Advice a;
    a.category = "TYRES";
    a.topic = "pressure";
    a.headline = std::move(headline);
    a.action = std::move(action);
    a.severity = severity;
    a.score = score;
    a.detail = AdviceDetail{"the hot pressure sits above its window", "FL 28.9 psi (target 27.5)",
                            "the front pressures after two laps", {28.9f, 29.0f}, 60};
    return a;
}

inline std::vector<Advice> demo_findings() {
    return {demo_finding(Severity::Info, 0.9f, "Brakes warming up", "Nothing to do yet"),
            demo_finding(Severity::Warn, 0.6f, "Front left pressure high: 28.9 psi", "Deflate 1.4 psi")};
}

}  // namespace korvane::testing
