#pragma once

// The two kinds of reading source the loop polls: a game's reader, and the demo.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.h"
#include "games/registry.h"
#include "live/demo_source.h"
#include "live/loop_state.h"

namespace korvane {

// A game's reader, connected lazily: while the game is not there, connecting is tried
// at most once a second. A read that brings nothing new, or a session that is Off,
// produces no reading.
class GameReadingSource final : public ReadingSource {
public:
    GameReadingSource(std::unique_ptr<GameReader> reader, const Clock& clock);
    std::optional<Reading> poll() override;
    std::optional<Reading> take_menu_reading() override;

    // The last connection failure, for the one line written when it first appears.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    std::unique_ptr<GameReader> reader_;
    const Clock& clock_;
    std::optional<Clock::time_point> last_attempt_;
    std::optional<std::string> problem_;
    std::optional<Reading> menu_;
};

class DemoReadingSource final : public ReadingSource {
public:
    explicit DemoReadingSource(DemoSource demo) : demo_(std::move(demo)) {}
    std::optional<Reading> poll() override { return demo_.next(); }

private:
    DemoSource demo_;
};

// The demo circuit as the screens read a track: its sections, AI line, road edges and
// pit lane; and the demo car's own figures.
TrackFiles demo_track_files(const DemoCircuit& circuit);
CarFiles demo_car_files(const DemoCircuit& circuit);

}  // namespace korvane
