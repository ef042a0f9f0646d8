#pragma once

// A reading and findings with distinct values in every field the panel carries.

#include <string>
#include <vector>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "telemetry/reading.h"

namespace korvane::panel_test {

inline Reading sample_reading() {
    Reading r;
    r.fixed.car_model = "ks_mazda_mx5_cup";
    r.fixed.track = "magione";
    r.fixed.track_config = "";
    r.fixed.driver_name = "Ana Ferreira";
    r.fixed.sector_count = 3;
    r.fixed.max_rpm = 7500;
    r.fixed.max_fuel_litres = 45.0f;
    r.car.speed_kmh = 143.25f;
    r.car.rpm = 6120;
    r.car.gear = 4;
    r.car.throttle = 0.75f;
    r.car.brake = 0.125f;
    r.car.clutch = 0.0f;
    r.car.steer_angle = -0.0625f;
    r.car.fuel_litres = 21.5f;
    r.car.tyre_core_temp_c = {81.5f, 82.5f, 78.0f, 79.0f};
    r.car.tyre_pressure_psi = {27.5f, 27.25f, 26.75f, 26.5f};
    r.car.tyre_wear = {98.5f, 98.25f, 99.0f, 99.25f};
    r.car.brake_temp_c = {410.0f, 415.0f, 300.0f, 305.0f};
    r.car.tc_level = 2;
    r.car.abs_level = 3;
    r.car.tc_in_action = 0.5f;
    r.car.abs_in_action = 0.0f;
    r.car.force_feedback = 1.0625f;
    r.car.pit_limiter = true;
    r.car.tyres_off_track = 1;
    r.car.air_temp_c = 24.0f;
    r.car.road_temp_c = 33.5f;
    r.car.reference_delta_s = -0.375f;
    r.session.status = SessionStatus::Live;
    r.session.kind = SessionKind::Race;
    r.session.position = 5;
    r.session.completed_laps = 7;
    r.session.total_laps = 20;
    r.session.session_time_left_ms = 1'234'000.0f;
    r.session.surface_grip = 0.98f;
    r.session.compound = "Semislicks";
    r.session.in_pit_lane = false;
    r.session.current_lap_ms = 45'678;
    r.session.last_lap_ms = 111'222;
    r.session.best_lap_ms = 110'500;
    r.session.current_sector = 1;
    r.session.last_sector_ms = 36'100;
    r.session.track_position = 0.4375f;
    r.session.lap_is_valid = true;
    r.session.fuel_per_lap = 0.0f;
    return r;
}

inline Advice finding(std::string headline, Severity severity) {
    Advice a;
    a.category = "Tyres";
    a.topic = headline;
    a.headline = std::move(headline);
    a.severity = severity;
    return a;
}

inline std::vector<Advice> sample_findings() {
    return {
        finding("FL FR COLD 62°C core", Severity::Crit),
        finding("Move Bias REARWARDS", Severity::Warn),
        finding("Excessive coasting", Severity::Info),
    };
}

}  // namespace korvane::panel_test
