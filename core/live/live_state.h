#pragma once

// The state the source thread shares with the window. One mutex guards all of it: the
// source thread holds it only while one reading is worked in, a screen for one frame or
// one copy. Nothing here is written to disk while the lock is held.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/lan_settings.h"
#include "engineer/advice.h"
#include "games/content.h"
#include "lan/lan_status.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"
#include "telemetry/ring.h"

namespace korvane {

// The cached outline of a car, built from the game's model files by its own module.
struct CarShape;

struct LiveState {
    mutable std::mutex mutex;

    SampleRing samples;                   // oldest first, at most 9000
    std::size_t current_lap_samples = 0;  // how many of the newest samples belong to this lap
    std::optional<Reading> newest;        // empty until the first reading, never emptied again
    std::vector<SharedLap> laps;          // finished laps, oldest first; copy the pointers, read unlocked
    std::vector<Advice> live_advice;      // as the live advice timing publishes it

    // How long the source has published nothing new; only present from 2 s on.
    std::optional<std::chrono::milliseconds> quiet_for;
    std::optional<std::string> panel_mapping_problem;

    LanSettings lan;  // in force; replaced whole by the sharing window
    SenderStatus sender_status;
    std::uint64_t datagrams_sent = 0;
    WatchStatus watch;
    std::vector<Peer> peers;
    std::optional<std::string> discovery_error;

    TrackContent track_content;  // sections, DRS zones and AI line of the current track
    CircuitLine circuit_line;
    PitLane pit_lane;
    // Raised whenever the track content, circuit line or pit lane above changes, so a view
    // rebuilds its geometry only then.
    std::uint64_t track_generation = 0;
    CarSheet car_sheet;
    std::shared_ptr<const CarShape> car_shape;

    // +1 or −1 once the sign of suspension travel against steering is known, else 0.
    float suspension_sign = 0;
    float suspension_sign_sum = 0;

    std::optional<std::pair<float, float>> ideal_hot_pressures;  // front, rear; psi

    bool saving = false;                       // this session is written to disk
    std::optional<std::uint32_t> laps_written;  // in the current session folder

    std::int32_t best_lap_ms = 0;               // 0 until a valid timed lap
    std::array<std::int32_t, 3> best_sectors{};  // ms; 0 until measured
    bool demo = false;

    const std::vector<TrackSection>& track_sections() const { return track_content.sections; }
};

}  // namespace korvane
