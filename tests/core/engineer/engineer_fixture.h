#pragma once

// One car on track, its engineer state and a clock that only moves when told.

#include <chrono>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "engineer/engineer.h"

namespace korvane::testing {

using namespace std::chrono_literals;

struct EngineerRun {
    FakeClock clock;
    EngineerState state = make_engineer_state(default_config());
    Car car;
    Session session;

    std::vector<Advice> pass() { return run_engineer(state, car, session, clock); }

    // A condition that holds now is reported on the first pass a second later.
    std::vector<Advice> settled() {
        pass();
        clock.advance(1s);
        return pass();
    }
};

inline const Advice* find_topic(const std::vector<Advice>& advice, std::string_view topic) {
    for (const Advice& a : advice) {
        if (a.topic == topic) return &a;
    }
    return nullptr;
}

}  // namespace korvane::testing
