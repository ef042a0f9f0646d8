#pragma once

// Small builders for the live session tests: readings with the fields a test cares
// about, a reading source that plays back a script, and the shared temporary folder.

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "live/loop_state.h"
#include "support/temp_folder.h"
#include "telemetry/reading.h"

namespace korvane::testing {

inline Reading reading_at(float position, std::int32_t completed_laps, float speed_kmh = 120.0f) {
    Reading r;
    r.fixed.car_model = "ks_test_car";
    r.fixed.track = "test_ring";
    r.fixed.sector_count = 3;
    r.session.status = SessionStatus::Live;
    r.session.track_position = position;
    r.session.completed_laps = completed_laps;
    r.car.speed_kmh = speed_kmh;
    r.car.suspension_travel = {0.04f, 0.04f, 0.04f, 0.04f};
    r.car.tyre_wear = {100, 100, 100, 100};
    return r;
}

// Plays back one entry per poll; an empty entry is a poll where nothing new came.
class ScriptedSource final : public ReadingSource {
public:
    std::deque<std::optional<Reading>> script;
    std::optional<Reading> poll() override {
        if (script.empty()) return std::nullopt;
        auto next = std::move(script.front());
        script.pop_front();
        return next;
    }
};

}  // namespace korvane::testing
