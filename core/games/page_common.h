#pragma once

// What the two Assetto Corsa games' pages have in common: the physics fields
// both keep at the same offsets, the static page, and the game's enumerations.

#include <cstdint>

#include "games/shared_pages_reader.h"
#include "telemetry/reading.h"

namespace korvane::games {

// The game's status code; an unknown code reads as Off.
SessionStatus status_from_page(std::int32_t code);

// The game's session type (−1 unknown, 0 practice … 8 superpole); unknown codes
// read as Unknown. The games have no code for Booking.
SessionKind kind_from_page(std::int32_t code);

// The fields both games publish alike in the physics page.
void fill_common_physics(std::span<const std::byte> physics, Car& car);

// The graphics fields both games keep where the older game put them: status,
// session, laps, times, sectors, the compound and the lap position.
void fill_common_graphics(std::span<const std::byte> graphics, Session& session);

// The static page: car, track, layout, driver and limits.
Fixed fixed_from_static(std::span<const std::byte> statics);

}  // namespace korvane::games
