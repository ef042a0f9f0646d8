#pragma once

// The games Korvane knows: a fixed table of rows looked up by id. A readable
// game carries a reader and its capabilities; a planned game has neither and
// only a note.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "telemetry/reading.h"

namespace korvane {

// One copy of the game's pages turned into a reading.
struct GameRead {
    Reading reading;
    // The physics and graphics pages' update counters; when neither moved since
    // the previous read the game published nothing new.
    std::int32_t physics_packet = 0;
    std::int32_t graphics_packet = 0;
    bool new_data = false;
};

class GameReader {
public:
    virtual ~GameReader() = default;

    // Maps the game's pages once and checks their sizes and shared-memory version.
    // Calling it again while connected does nothing.
    virtual std::expected<void, std::string> connect() = 0;
    virtual bool is_connected() const = 0;

    // Copies the pages and fills a reading. None when the game rewrote its pages
    // during the copy twice running (this poll is skipped). An error when not
    // connected, or when the pages turned out to be abandoned (the reader is then
    // disconnected and the next connect maps the new ones).
    virtual std::expected<std::optional<GameRead>, std::string> read() = 0;
};

// The setup-file operations of a game that keeps setups (defined with the setup
// files; a row without them does without).
struct SetupOperations;

struct GameInfo {
    std::string_view id;
    std::string_view display_name;
    std::string_view short_name;
    std::span<const std::string_view> process_names;
    // Null for a planned game.
    std::unique_ptr<GameReader> (*make_reader)() = nullptr;
    std::optional<Capabilities> capabilities;
    const SetupOperations* setups = nullptr;
    std::string_view note;

    bool is_planned() const { return make_reader == nullptr; }
};

inline constexpr std::string_view k_assetto_corsa_id = "assetto_corsa";

// Every row, in the order the launcher lists them.
std::span<const GameInfo> game_registry();

// The row whose id equals `id` byte for byte, or null.
const GameInfo* find_game(std::string_view id);

// The row to use for `id`: the Assetto Corsa row when the id is unknown or planned.
const GameInfo& game_or_assetto_corsa(std::string_view id);

Capabilities assetto_corsa_capabilities();
Capabilities competizione_capabilities();

}  // namespace korvane
