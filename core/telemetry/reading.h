#pragma once

// One poll of the simulator: what never changes in a session (`Fixed`), the car, the
// session, and what the game can report at all (`Capabilities`).
// Per-wheel arrays are in the order 0 FL, 1 FR, 2 RL, 3 RR; a value the game does not
// report is 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

enum class SessionStatus : std::uint8_t { Off, Replay, Live, Paused };

enum class SessionKind : std::uint8_t {
    Unknown,
    Booking,
    Practice,
    Qualifying,
    Race,
    Hotlap,
    TimeAttack,
    Drift,
    Drag,
    HotStint,
    Superpole,
};

// The variant names, as the JSON form writes them.
std::string_view session_status_name(SessionStatus status);
std::string_view session_kind_name(SessionKind kind);
std::optional<SessionStatus> session_status_from_name(std::string_view name);
std::optional<SessionKind> session_kind_from_name(std::string_view name);

struct Car {
    float speed_kmh = 0;
    std::int32_t rpm = 0;
    // Forward gears count from 1, 0 is neutral, below 0 reverse (the page's gear − 1).
    std::int32_t gear = 0;
    float throttle = 0;
    float brake = 0;
    float clutch = 0;
    float steer_angle = 0;  // fraction of the steering lock, −1 left … 1 right
    float fuel_litres = 0;
    std::array<float, 3> acc_g{};  // lateral, vertical, longitudinal
    std::array<float, 4> wheel_slip{};
    std::array<float, 4> wheel_load{};         // N
    std::array<float, 4> tyre_pressure_psi{};  // hot
    std::array<float, 4> tyre_wear{};          // % tread left, 100 new
    std::array<float, 4> tyre_core_temp_c{};
    std::array<float, 4> tyre_temp_inner_c{};
    std::array<float, 4> tyre_temp_middle_c{};
    std::array<float, 4> tyre_temp_outer_c{};
    std::array<float, 4> brake_temp_c{};
    std::array<float, 4> brake_pad_mm{};
    std::array<float, 4> brake_disc_mm{};
    std::array<float, 4> camber_rad{};  // as the game gives them
    std::array<float, 4> suspension_travel{};  // m
    std::array<float, 2> ride_height_m{};      // front, rear
    float brake_bias = 0;  // fraction at the front
    float air_temp_c = 0;
    float road_temp_c = 0;
    float tc = 0;
    std::int32_t tc_level = 0;
    float tc_in_action = 0;
    float abs = 0;
    std::int32_t abs_level = 0;
    float abs_in_action = 0;
    std::array<float, 5> damage{};  // front, rear, left, right, centre
    std::int32_t tyres_off_track = 0;
    float reference_delta_s = 0;
    float force_feedback = 0;  // 1.0 strongest unclipped, above 1 while clipping
    bool pit_limiter = false;

    bool operator==(const Car&) const = default;
};

// The longest compound name a reading carries, in bytes.
inline constexpr std::size_t k_compound_max_bytes = 32;

struct Session {
    SessionStatus status = SessionStatus::Off;
    SessionKind kind = SessionKind::Unknown;
    std::int32_t completed_laps = 0;
    std::int32_t total_laps = 0;  // 0 when the session is timed
    std::int32_t position = 0;
    std::int32_t current_lap_ms = 0;
    std::int32_t last_lap_ms = 0;  // 0 or less while not known
    std::int32_t best_lap_ms = 0;  // 0 or less while not known
    float session_time_left_ms = 0;
    std::int32_t current_sector = 0;  // counts from 0
    std::int32_t last_sector_ms = 0;
    float track_position = 0;  // fraction of the current lap, 0..1
    float distance_travelled_m = 0;
    std::array<float, 3> car_position_m{};  // world coordinates
    float surface_grip = 0;                 // 1 = full grip
    float wind_speed_kmh = 0;
    float wind_direction_deg = 0;
    float fuel_per_lap = 0;  // 0 or less while unknown
    std::string compound;    // at most k_compound_max_bytes
    bool in_pit_lane = false;
    std::int32_t tc_cut = 0;
    std::int32_t engine_map = 0;
    bool lap_is_valid = true;  // always true from a game that does not report validity

    bool operator==(const Session&) const = default;
};

struct Fixed {
    std::string car_model;
    std::string track;
    std::string track_config;  // empty when the track has no named layout
    std::string driver_name;   // empty when the game gives none
    std::int32_t sector_count = 0;
    std::int32_t max_rpm = 0;
    float max_fuel_litres = 0;
    float track_length_m = 0;  // 0 when the game reports none

    bool operator==(const Fixed&) const = default;
};

// What a game can report at all; fixed per game.
struct Capabilities {
    bool tyre_edge_temps = false;  // inner, middle and outer tread temperatures
    bool sectors = false;
    bool setups = false;  // the game keeps setup files we read and write
    bool tyre_wear = false;
    bool track_grip = false;
    bool brake_wear = false;  // pad and disc thickness
    bool lap_validity = false;
    bool wind = false;
    bool ride_height = false;
    bool in_game_panel = false;
    bool damage = false;

    bool operator==(const Capabilities&) const = default;
};

struct Reading {
    Fixed fixed;
    Car car;
    Session session;
    Capabilities capabilities;

    bool operator==(const Reading&) const = default;
};

// One wheel's camber as people read it, negative when the top of the wheel leans in toward the
// car: the game gives the right-hand wheels (1 and 3) the opposite sign.
constexpr float camber_leaning_in(const std::array<float, 4>& camber_rad, std::size_t wheel) {
    const float raw = camber_rad[wheel & 3];
    return (wheel & 1) != 0 ? -raw : raw;
}

}  // namespace korvane
