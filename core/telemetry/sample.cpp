#include "telemetry/sample.h"

#include <cmath>
#include <limits>

#include "telemetry/reading.h"

namespace korvane {

namespace {

std::uint32_t rpm_as_unsigned(std::int32_t rpm) { return rpm < 0 ? 0u : static_cast<std::uint32_t>(rpm); }

}  // namespace

TelemetryPoint sample_from_reading(const Reading& reading) {
    const Car& car = reading.car;
    const Session& session = reading.session;
    TelemetryPoint p;
    p.distance = session.track_position;
    p.time_ms = session.current_lap_ms;
    p.speed = car.speed_kmh;
    p.gas = car.throttle;
    p.brake = car.brake;
    p.gear = car.gear;
    p.rpms = rpm_as_unsigned(car.rpm);
    p.steer = car.steer_angle;
    p.lat_g = car.acc_g[0];
    p.lon_g = car.acc_g[2];
    p.slip_avg = (car.wheel_slip[0] + car.wheel_slip[1] + car.wheel_slip[2] + car.wheel_slip[3]) / 4.0f;
    // The ground plane is the world's first and third axes, as on the AI line.
    p.x = session.car_position_m[0];
    p.y = session.car_position_m[2];

    Detail& d = p.detail;
    d.measured = true;
    d.vertical_g = car.acc_g[1];
    d.clutch = car.clutch;
    d.fuel = car.fuel_litres;
    d.brake_bias = car.brake_bias * 100.0f;
    d.tyre_core_temp_c = car.tyre_core_temp_c;
    d.tyre_temp_inner_c = car.tyre_temp_inner_c;
    d.tyre_temp_middle_c = car.tyre_temp_middle_c;
    d.tyre_temp_outer_c = car.tyre_temp_outer_c;
    d.tyre_pressure_psi = car.tyre_pressure_psi;
    d.tyre_wear = car.tyre_wear;
    d.wheel_slip = car.wheel_slip;
    d.brake_temp_c = car.brake_temp_c;
    d.brake_pad_mm = car.brake_pad_mm;
    d.wheel_load = car.wheel_load;
    d.suspension_travel = car.suspension_travel;
    d.camber_rad = car.camber_rad;
    d.ride_height_m = car.ride_height_m;
    d.tc = car.tc_in_action;
    d.abs = car.abs_in_action;
    d.ffb = car.force_feedback;
    d.air_temp_c = car.air_temp_c;
    d.road_temp_c = car.road_temp_c;
    return p;
}

}  // namespace korvane
