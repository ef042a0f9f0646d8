#pragma once

// Byte offsets of the fields we read in Assetto Corsa's three pages (shared-memory
// layout "1.7": 4-byte packing, UTF-16 texts). Only what the readings use is named.

#include <cstddef>

namespace korvane::games::ac {

inline constexpr std::size_t k_physics_size = 580;
inline constexpr std::size_t k_graphics_size = 296;
inline constexpr std::size_t k_static_size = 684;

namespace physics {
inline constexpr std::size_t packet_id = 0;
inline constexpr std::size_t gas = 4;
inline constexpr std::size_t brake = 8;
inline constexpr std::size_t fuel = 12;
inline constexpr std::size_t gear = 16;
inline constexpr std::size_t rpms = 20;
inline constexpr std::size_t steer_angle = 24;
inline constexpr std::size_t speed_kmh = 28;
inline constexpr std::size_t acc_g = 44;  // [3] x lateral, y vertical, z longitudinal
inline constexpr std::size_t wheel_slip = 56;
inline constexpr std::size_t wheel_load = 72;
inline constexpr std::size_t wheels_pressure = 88;
inline constexpr std::size_t tyre_wear = 120;
inline constexpr std::size_t tyre_core_temperature = 152;
inline constexpr std::size_t camber_rad = 168;
inline constexpr std::size_t suspension_travel = 184;
inline constexpr std::size_t tc = 204;
inline constexpr std::size_t car_damage = 224;  // [5]
inline constexpr std::size_t number_of_tyres_out = 244;
inline constexpr std::size_t pit_limiter_on = 248;
inline constexpr std::size_t abs = 252;
inline constexpr std::size_t ride_height = 268;  // [2]
inline constexpr std::size_t air_temp = 288;
inline constexpr std::size_t road_temp = 292;
inline constexpr std::size_t final_ff = 308;
inline constexpr std::size_t performance_meter = 312;
inline constexpr std::size_t brake_temp = 348;
inline constexpr std::size_t clutch = 364;
inline constexpr std::size_t tyre_temp_i = 368;
inline constexpr std::size_t tyre_temp_m = 384;
inline constexpr std::size_t tyre_temp_o = 400;
inline constexpr std::size_t brake_bias = 564;
}  // namespace physics

namespace graphics {
inline constexpr std::size_t packet_id = 0;
inline constexpr std::size_t status = 4;
inline constexpr std::size_t session = 8;
inline constexpr std::size_t completed_laps = 132;
inline constexpr std::size_t position = 136;
inline constexpr std::size_t i_current_time = 140;
inline constexpr std::size_t i_last_time = 144;
inline constexpr std::size_t i_best_time = 148;
inline constexpr std::size_t session_time_left = 152;
inline constexpr std::size_t distance_traveled = 156;
inline constexpr std::size_t current_sector_index = 164;
inline constexpr std::size_t last_sector_time = 168;
inline constexpr std::size_t number_of_laps = 172;
inline constexpr std::size_t tyre_compound = 176;  // 33 units
inline constexpr std::size_t normalized_car_position = 248;
inline constexpr std::size_t car_coordinates = 252;  // [3]
inline constexpr std::size_t is_in_pit_lane = 276;
inline constexpr std::size_t surface_grip = 280;
inline constexpr std::size_t wind_speed = 288;
inline constexpr std::size_t wind_direction = 292;  // degrees
}  // namespace graphics

// The static page is the same in both games up to its end here.
namespace statics {
inline constexpr std::size_t sm_version = 0;  // 15 units
inline constexpr std::size_t car_model = 68;  // 33 units each from here
inline constexpr std::size_t track = 134;
inline constexpr std::size_t player_name = 200;
inline constexpr std::size_t player_surname = 266;
inline constexpr std::size_t sector_count = 400;
inline constexpr std::size_t max_rpm = 412;
inline constexpr std::size_t max_fuel = 416;
inline constexpr std::size_t track_spline_length = 520;
inline constexpr std::size_t track_configuration = 524;
}  // namespace statics

inline constexpr std::size_t k_version_units = 15;
inline constexpr std::size_t k_name_units = 33;

}  // namespace korvane::games::ac
