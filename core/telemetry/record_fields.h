#pragma once

// The JSON members of every record, in written order, kept in one place so the writer and
// the reader (object and array form) cannot drift apart.
// RecordFields<T>::visit(record, v) calls v("name", member) for each member.

#include <cstddef>
#include <string>
#include <type_traits>

#include "telemetry/lap.h"
#include "telemetry/reading.h"
#include "telemetry/sample.h"

namespace korvane {

// A text with its own length bound; written as "" when its bytes are not valid UTF-8.
template <class Text>
struct BoundedText {
    Text& text;
    std::size_t max_bytes;
};

template <class T>
struct RecordFields {
    static constexpr bool is_record = false;
};

template <class T>
concept JsonRecord = RecordFields<T>::is_record;

// A record's reader fails on an object that lacks one of the names in its fields'
// `required_members` (a static array of names, where the record has one); every other
// member may be left out and keeps its default.


template <>
struct RecordFields<Car> {
    static constexpr bool is_record = true;
    template <class C, class V>
    static void visit(C& c, V&& v) {
        v("speed_kmh", c.speed_kmh);
        v("rpm", c.rpm);
        v("gear", c.gear);
        v("throttle", c.throttle);
        v("brake", c.brake);
        v("clutch", c.clutch);
        v("steer_angle", c.steer_angle);
        v("fuel_litres", c.fuel_litres);
        v("acc_g", c.acc_g);
        v("wheel_slip", c.wheel_slip);
        v("wheel_load", c.wheel_load);
        v("tyre_pressure_psi", c.tyre_pressure_psi);
        v("tyre_wear", c.tyre_wear);
        v("tyre_core_temp_c", c.tyre_core_temp_c);
        v("tyre_temp_inner_c", c.tyre_temp_inner_c);
        v("tyre_temp_middle_c", c.tyre_temp_middle_c);
        v("tyre_temp_outer_c", c.tyre_temp_outer_c);
        v("brake_temp_c", c.brake_temp_c);
        v("brake_pad_mm", c.brake_pad_mm);
        v("brake_disc_mm", c.brake_disc_mm);
        v("camber_rad", c.camber_rad);
        v("suspension_travel", c.suspension_travel);
        v("ride_height_m", c.ride_height_m);
        v("brake_bias", c.brake_bias);
        v("air_temp_c", c.air_temp_c);
        v("road_temp_c", c.road_temp_c);
        v("tc", c.tc);
        v("tc_level", c.tc_level);
        v("tc_in_action", c.tc_in_action);
        v("abs", c.abs);
        v("abs_level", c.abs_level);
        v("abs_in_action", c.abs_in_action);
        v("damage", c.damage);
        v("tyres_off_track", c.tyres_off_track);
        v("reference_delta_s", c.reference_delta_s);
        v("force_feedback", c.force_feedback);
        v("pit_limiter", c.pit_limiter);
    }
};

template <>
struct RecordFields<Session> {
    static constexpr bool is_record = true;
    template <class S, class V>
    static void visit(S& s, V&& v) {
        v("status", s.status);
        v("kind", s.kind);
        v("completed_laps", s.completed_laps);
        v("total_laps", s.total_laps);
        v("position", s.position);
        v("current_lap_ms", s.current_lap_ms);
        v("last_lap_ms", s.last_lap_ms);
        v("best_lap_ms", s.best_lap_ms);
        v("session_time_left_ms", s.session_time_left_ms);
        v("current_sector", s.current_sector);
        v("last_sector_ms", s.last_sector_ms);
        v("track_position", s.track_position);
        v("distance_travelled_m", s.distance_travelled_m);
        v("car_position_m", s.car_position_m);
        v("surface_grip", s.surface_grip);
        v("wind_speed_kmh", s.wind_speed_kmh);
        v("wind_direction_deg", s.wind_direction_deg);
        v("fuel_per_lap", s.fuel_per_lap);
        v("compound", BoundedText<std::remove_reference_t<decltype((s.compound))>>{s.compound, k_compound_max_bytes});
        v("in_pit_lane", s.in_pit_lane);
        v("tc_cut", s.tc_cut);
        v("engine_map", s.engine_map);
        v("lap_is_valid", s.lap_is_valid);
    }
};

template <>
struct RecordFields<Fixed> {
    static constexpr bool is_record = true;
    template <class F, class V>
    static void visit(F& f, V&& v) {
        v("car_model", f.car_model);
        v("track", f.track);
        v("track_config", f.track_config);
        v("driver_name", f.driver_name);
        v("sector_count", f.sector_count);
        v("max_rpm", f.max_rpm);
        v("max_fuel_litres", f.max_fuel_litres);
        v("track_length_m", f.track_length_m);
    }
};

template <>
struct RecordFields<Capabilities> {
    static constexpr bool is_record = true;
    template <class C, class V>
    static void visit(C& c, V&& v) {
        v("tyre_edge_temps", c.tyre_edge_temps);
        v("sectors", c.sectors);
        v("setups", c.setups);
        v("tyre_wear", c.tyre_wear);
        v("track_grip", c.track_grip);
        v("brake_wear", c.brake_wear);
        v("lap_validity", c.lap_validity);
        v("wind", c.wind);
        v("ride_height", c.ride_height);
        v("in_game_panel", c.in_game_panel);
        v("damage", c.damage);
    }
};

// Written in the order the LAN form uses.
template <>
struct RecordFields<Reading> {
    static constexpr bool is_record = true;
    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("car", r.car);
        v("session", r.session);
        v("fixed", r.fixed);
        v("capabilities", r.capabilities);
    }
};

template <>
struct RecordFields<Detail> {
    static constexpr bool is_record = true;
    template <class D, class V>
    static void visit(D& d, V&& v) {
        v("measured", d.measured);
        v("vertical_g", d.vertical_g);
        v("clutch", d.clutch);
        v("fuel", d.fuel);
        v("brake_bias", d.brake_bias);
        v("tyre_core_temp_c", d.tyre_core_temp_c);
        v("tyre_temp_inner_c", d.tyre_temp_inner_c);
        v("tyre_temp_middle_c", d.tyre_temp_middle_c);
        v("tyre_temp_outer_c", d.tyre_temp_outer_c);
        v("tyre_pressure_psi", d.tyre_pressure_psi);
        v("tyre_wear", d.tyre_wear);
        v("wheel_slip", d.wheel_slip);
        v("brake_temp_c", d.brake_temp_c);
        v("brake_pad_mm", d.brake_pad_mm);
        v("wheel_load", d.wheel_load);
        v("suspension_travel", d.suspension_travel);
        v("camber_rad", d.camber_rad);
        v("ride_height_m", d.ride_height_m);
        v("tc", d.tc);
        v("abs", d.abs);
        v("ffb", d.ffb);
        v("air_temp_c", d.air_temp_c);
        v("road_temp_c", d.road_temp_c);
    }
};

template <>
struct RecordFields<TelemetryPoint> {
    static constexpr bool is_record = true;
    template <class P, class V>
    static void visit(P& p, V&& v) {
        v("distance", p.distance);
        v("time_ms", p.time_ms);
        v("speed", p.speed);
        v("gas", p.gas);
        v("brake", p.brake);
        v("gear", p.gear);
        v("rpms", p.rpms);
        v("steer", p.steer);
        v("lat_g", p.lat_g);
        v("lon_g", p.lon_g);
        v("slip_avg", p.slip_avg);
        v("x", p.x);
        v("y", p.y);
        v("detail", p.detail);
    }
};

template <>
struct RecordFields<RadarStats> {
    static constexpr bool is_record = true;
    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("smoothness", r.smoothness);
        v("aggression", r.aggression);
    }
};

// `from_file` is not stored: the reader sets it.
template <>
struct RecordFields<LapData> {
    static constexpr bool is_record = true;
    template <class L, class V>
    static void visit(L& l, V&& v) {
        v("telemetry_trace", l.telemetry_trace);
        v("lap_number", l.lap_number);
        v("lap_time_ms", l.lap_time_ms);
        v("valid", l.valid);
        v("sectors", l.sectors);
        v("car_model", l.car_model);
        v("track_name", l.track_name);
        v("track_length_m", l.track_length_m);
        v("air_temp", l.air_temp);
        v("road_temp", l.road_temp);
        v("track_grip", l.track_grip);
        v("max_speed", l.max_speed);
        v("avg_speed", l.avg_speed);
        v("min_corner_speed_avg", l.min_corner_speed_avg);
        v("fuel_used", l.fuel_used);
        v("gear_shifts", l.gear_shifts);
        v("oversteer_count", l.oversteer_count);
        v("understeer_count", l.understeer_count);
        v("lockup_count", l.lockup_count);
        v("scrubbing_incidents", l.scrubbing_incidents);
        v("max_steering_over_rotation", l.max_steering_over_rotation);
        v("peak_lat_g", l.peak_lat_g);
        v("peak_brake_g", l.peak_brake_g);
        v("throttle_smoothness", l.throttle_smoothness);
        v("steering_smoothness", l.steering_smoothness);
        v("trail_braking_score", l.trail_braking_score);
        v("grip_usage_percent", l.grip_usage_percent);
        v("coasting_percent", l.coasting_percent);
        v("pedal_overlap_percent", l.pedal_overlap_percent);
        v("full_throttle_percent", l.full_throttle_percent);
        v("avg_tyre_temp", l.avg_tyre_temp);
        v("avg_tyre_temp_i", l.avg_tyre_temp_i);
        v("avg_tyre_temp_o", l.avg_tyre_temp_o);
        v("avg_brake_temp", l.avg_brake_temp);
        v("max_brake_temp", l.max_brake_temp);
        v("avg_wheels_pressure", l.avg_wheels_pressure);
        v("avg_ride_height", l.avg_ride_height);
        v("radar", l.radar);
    }
};

}  // namespace korvane
