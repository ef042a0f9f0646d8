#pragma once

// What the source thread keeps for itself between readings, and the seams through which
// the readers, the LAN, the records, the car model and the in-game panel plug into the
// session work. A seam left empty does nothing, so a test builds only what it drives.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "config/config_file.h"
#include "engineer/advice.h"
#include "engineer/engineer_state.h"
#include "engineer/live_advice.h"
#include "games/content.h"
#include "live/engineer_upkeep.h"
#include "live/live_state.h"
#include "overlay/panel_frame.h"
#include "storage/lap_saver.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"
#include "telemetry/sample.h"

namespace korvane {

// Where readings come from: the game's reader or the demo generator.
class ReadingSource {
public:
    virtual ~ReadingSource() = default;
    // A reading when the source has published something new since the last poll.
    virtual std::optional<Reading> poll() = 0;
    // A new reading the poll held back because the game is in its menus; only the LAN
    // sender is offered it.
    virtual std::optional<Reading> take_menu_reading() { return std::nullopt; }
};

// A car's files, read outside the lock when the car changes.
struct CarFiles {
    CarSheet sheet;
    std::optional<std::pair<float, float>> pressure_targets;  // front, rear; psi
    std::shared_ptr<const CarShape> shape;
};

// A track's files, read outside the lock when the track or its layout changes.
struct TrackFiles {
    TrackContent content;
    CircuitLine line;
    PitLane pit_lane;
};

struct SessionHooks {
    // The LAN's part of every pass, before a reading is taken: settings, discovery, peers.
    std::function<void(LiveState&)> lan_pass;
    // The next reading of a watched LAN session, when the listener holds one.
    std::function<std::optional<Reading>()> take_watched;
    std::function<CarFiles(const Reading&)> load_car;
    std::function<TrackFiles(const Reading&)> load_track;
    // Called once at the end of every lap of the game or the demo (never of a watched
    // session) with the reading that ended it, the lock released.
    std::function<void(const Reading&, bool demo)> offer_lap_record;
    // Offers a reading to the LAN sender; `watched` when it came from a watched session.
    std::function<void(const Reading&, bool watched)> send_session_frame;
    // Publishes the sender's status and counter and the listener's figures; every pass.
    std::function<void(LiveState&)> publish_lan;
    // The engineer pass; empty means no findings.
    std::function<std::vector<Advice>(EngineerState&, const Car&, const Session&)> run_engineer;
    // Writes the in-game panel's frame; answers why it could not, or nothing.
    std::function<std::optional<std::string>(const PanelFrame&)> write_panel_frame;
    std::function<void()> request_repaint;
};

// The lap being driven, as far as the session work has seen it.
struct LapTracker {
    std::optional<std::int32_t> completed_laps;  // of the previous reading
    bool seen_start = false;                     // this lap began at a line we saw crossed
    std::vector<TelemetryPoint> trace;
    bool game_says_valid = true;  // every reading of the lap had the game's valid flag
    bool off_track = false;       // some reading of the lap had more than two tyres out
    std::int32_t sector = -1;     // current sector of the previous reading
    std::array<std::int32_t, 3> sectors{};
};

struct LanLink;

struct LoopState {
    AppConfig config;
    // The config_generation that `config` answers to: when it moves, config.json is read
    // again and taken by the loop and the engineer.
    std::uint64_t config_seen = config_generation.load();
    bool demo = false;
    // The source thread's clock is its own, so nothing it reads goes away while the
    // process tears down around the thread, which is never joined.
    std::shared_ptr<const Clock> own_clock = std::make_shared<SteadyClock>();
    const Clock* clock = own_clock.get();
    std::unique_ptr<ReadingSource> source;
    SessionHooks hooks;

    EngineerState engineer;
    UpkeepMemory upkeep;
    LiveAdviceTable advice;
    LapTracker lap;
    std::unique_ptr<LapSaver> saver;  // writes finished laps on its own thread; none for the demo
    std::shared_ptr<LanLink> lan;     // sender, listener and discovery; none in most tests

    std::optional<std::string> car_handled;    // car model of the last car change
    std::optional<std::string> track_handled;  // track and layout of the last track change
    std::optional<std::pair<float, float>> car_targets;
    std::optional<Clock::time_point> last_data_at;
    std::uint64_t readings = 0;
};

// The loop state as the source thread creates it: engineer state in its starting form,
// the lap saver unless `demo`.
LoopState make_loop_state(const AppConfig& config, bool demo, std::unique_ptr<ReadingSource> source,
                          std::unique_ptr<LapSaver> saver);

// Takes settings saved since the loop last looked: the loop's own (tick, history) and the
// engineer's (windows, targets, units). The addresses of the LAN are opened once at start and
// stay as they were.
void follow_saved_config(LoopState& loop);

}  // namespace korvane
