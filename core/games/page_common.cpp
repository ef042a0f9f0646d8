#include "games/page_common.h"

#include <string>

#include "games/ac_pages.h"
#include "games/page_bytes.h"
#include "games/wide_text.h"

namespace korvane::games {

namespace {

// Texts of a reading come from a game, not a user: bound them all the same.
constexpr std::size_t k_max_text_bytes = 128;

std::string static_text(std::span<const std::byte> statics, std::size_t offset) {
    return cut_utf8(page_wide_text(statics, offset, ac::k_name_units), k_max_text_bytes);
}

}  // namespace

SessionStatus status_from_page(std::int32_t code) {
    switch (code) {
        case 1: return SessionStatus::Replay;
        case 2: return SessionStatus::Live;
        case 3: return SessionStatus::Paused;
        default: return SessionStatus::Off;
    }
}

SessionKind kind_from_page(std::int32_t code) {
    switch (code) {
        case 0: return SessionKind::Practice;
        case 1: return SessionKind::Qualifying;
        case 2: return SessionKind::Race;
        case 3: return SessionKind::Hotlap;
        case 4: return SessionKind::TimeAttack;
        case 5: return SessionKind::Drift;
        case 6: return SessionKind::Drag;
        case 7: return SessionKind::HotStint;
        case 8: return SessionKind::Superpole;
        default: return SessionKind::Unknown;
    }
}

void fill_common_physics(std::span<const std::byte> p, Car& car) {
    using namespace ac::physics;
    car.speed_kmh = page_f32(p, speed_kmh);
    car.rpm = page_i32(p, rpms);
    // The page counts 0 reverse, 1 neutral, 2 first; a reading counts from −1.
    const std::int32_t page_gear = page_i32(p, gear);
    car.gear = page_gear == INT32_MIN ? INT32_MIN : page_gear - 1;
    car.throttle = page_f32(p, gas);
    car.brake = page_f32(p, brake);
    car.clutch = page_f32(p, clutch);
    car.steer_angle = page_f32(p, steer_angle);
    car.fuel_litres = page_f32(p, fuel);
    car.acc_g = page_f32s<3>(p, acc_g);
    car.wheel_slip = page_f32s<4>(p, wheel_slip);
    car.tyre_pressure_psi = page_f32s<4>(p, wheels_pressure);
    car.tyre_core_temp_c = page_f32s<4>(p, tyre_core_temperature);
    car.brake_temp_c = page_f32s<4>(p, brake_temp);
    car.suspension_travel = page_f32s<4>(p, suspension_travel);
    car.brake_bias = page_f32(p, brake_bias);
    car.air_temp_c = page_f32(p, air_temp);
    car.road_temp_c = page_f32(p, road_temp);
    car.tc = page_f32(p, tc);
    car.abs = page_f32(p, abs);
    car.damage = page_f32s<5>(p, car_damage);
    car.tyres_off_track = page_i32(p, number_of_tyres_out);
    car.force_feedback = page_f32(p, final_ff);
    car.pit_limiter = page_i32(p, pit_limiter_on) != 0;
}

void fill_common_graphics(std::span<const std::byte> g, Session& s) {
    using namespace ac::graphics;
    s.status = status_from_page(page_i32(g, status));
    s.kind = kind_from_page(page_i32(g, session));
    s.completed_laps = page_i32(g, completed_laps);
    s.position = page_i32(g, position);
    s.current_lap_ms = page_i32(g, i_current_time);
    s.last_lap_ms = page_i32(g, i_last_time);
    s.best_lap_ms = page_i32(g, i_best_time);
    s.session_time_left_ms = page_f32(g, session_time_left);
    s.current_sector = page_i32(g, current_sector_index);
    s.last_sector_ms = page_i32(g, last_sector_time);
    s.track_position = page_f32(g, normalized_car_position);
    s.distance_travelled_m = page_f32(g, distance_traveled);
    s.compound = cut_utf8(page_wide_text(g, tyre_compound, ac::k_name_units), k_compound_max_bytes);
}

Fixed fixed_from_static(std::span<const std::byte> s) {
    using namespace ac::statics;
    Fixed fixed;
    fixed.car_model = static_text(s, car_model);
    fixed.track = static_text(s, track);
    fixed.track_config = static_text(s, track_configuration);
    const std::string first = static_text(s, player_name);
    const std::string last = static_text(s, player_surname);
    fixed.driver_name = first.empty() || last.empty() ? first + last : first + " " + last;
    fixed.sector_count = page_i32(s, sector_count);
    fixed.max_rpm = page_i32(s, max_rpm);
    fixed.max_fuel_litres = page_f32(s, max_fuel);
    fixed.track_length_m = page_f32(s, track_spline_length);
    return fixed;
}

}  // namespace korvane::games
