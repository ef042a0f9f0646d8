#pragma once

// Byte offsets of the fields we read in Assetto Corsa Competizione's pages. ACC
// keeps every field of the older game in place (the physics fields and the
// static page are shared, see ac_pages.h) and adds its own; its graphics page
// moves everything after the lap position.

#include <cstddef>

namespace korvane::games::acc {

inline constexpr std::size_t k_physics_size = 800;
inline constexpr std::size_t k_graphics_size = 1588;
inline constexpr std::size_t k_static_size = 820;

namespace physics {
inline constexpr std::size_t pad_life = 740;   // [4]
inline constexpr std::size_t disc_life = 756;  // [4]
}  // namespace physics

namespace graphics {
inline constexpr std::size_t active_cars = 252;
inline constexpr std::size_t car_coordinates = 256;  // [60][3]
inline constexpr std::size_t car_id = 976;           // [60]
inline constexpr std::size_t player_car_id = 1216;
inline constexpr std::size_t is_in_pit_lane = 1236;
inline constexpr std::size_t surface_grip = 1240;
inline constexpr std::size_t wind_speed = 1248;      // m/s
inline constexpr std::size_t wind_direction = 1252;  // radians
inline constexpr std::size_t tc_level = 1268;
inline constexpr std::size_t tc_cut = 1272;
inline constexpr std::size_t engine_map = 1276;
inline constexpr std::size_t abs_level = 1280;
inline constexpr std::size_t fuel_per_lap = 1284;
inline constexpr std::size_t i_delta_lap_time = 1360;
inline constexpr std::size_t is_valid_lap = 1408;
}  // namespace graphics

inline constexpr std::size_t k_max_cars = 60;

}  // namespace korvane::games::acc
