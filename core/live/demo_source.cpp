#include "live/demo_source.h"

#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

constexpr float k_g = 9.81f;
constexpr float k_mass_kg = 1330.0f;
constexpr float k_cg_over_track = 0.45f / 1.62f;    // roll lever: CG height over track
constexpr float k_cg_over_base = 0.45f / 2.65f;     // pitch lever: CG height over wheelbase
constexpr float k_downforce_per_v2 = 1.55f;         // N per (m/s)²
constexpr float k_steer_per_curvature = 18.0f;      // lock fraction per 1/m of bend

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Moves `value` toward `target` with the time constant `tau_s`.
float approach(float value, float target, float dt, float tau_s) {
    return value + (target - value) * std::min(1.0f, dt / tau_s);
}

// The pedals for the reference driver's acceleration at a point: with both off, drag and
// engine braking slow the car; more than that needs the brake, less the throttle in
// proportion to the engine's pull.
struct Pedals {
    float throttle = 0;
    float brake = 0;
};
Pedals pedals_at(const DemoPoint& p) {
    constexpr float k_engine_braking = 0.7f;
    constexpr float k_full_brake = 14.0f;  // m/s² at full pedal beyond the coasting
    const float drag = demo_drag_accel(p.speed_ms);
    const float coast = drag + k_engine_braking;
    const float span = demo_drive_accel(p.speed_ms) + coast;
    return {clamp01((p.accel_ms2 + coast) / span), clamp01((-p.accel_ms2 - coast) / k_full_brake)};
}

bool is_front(int w) { return w < 2; }
bool is_right(int w) { return w % 2 == 1; }

}  // namespace

Capabilities demo_capabilities() {
    Capabilities cap;
    cap.tyre_edge_temps = cap.sectors = cap.tyre_wear = cap.track_grip = cap.brake_wear = true;
    cap.lap_validity = cap.wind = cap.ride_height = cap.damage = true;
    cap.setups = true;  // like the Assetto Corsa row it stands in for
    return cap;
}

DemoSource::DemoSource(std::shared_ptr<const DemoCircuit> circuit, std::uint32_t update_rate_ms,
                       std::uint64_t seed)
    : circuit_(std::move(circuit)),
      dt_s_(static_cast<float>(std::clamp<std::uint32_t>(update_rate_ms, 1, 1000)) / 1000.0f),
      lap_rng_(seed),
      rng_(seed ^ 0x9e3779b97f4a7c15ull) {
    const DemoCar& car = circuit_->car;
    fuel_ = car.start_fuel_litres;
    for (Wheel& w : wheels_) {
        w.core_c = 48.0f;
        w.tread_c = {46.0f, 45.0f, 44.0f};
        w.brake_c = 90.0f;
        w.pad_mm = car.pad_start_mm;
        w.disc_mm = car.disc_start_mm;
    }
    start_lap();
}

float DemoSource::random01(std::uint64_t& state) {
    // splitmix64
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void DemoSource::start_lap() {
    // A driver is never twice equally quick: most laps within about a second of each other,
    // an occasional scrappy one, and a lap in nine with a trip over the kerbs.
    pace_ = 0.988f + 0.016f * random01(lap_rng_);
    if (random01(lap_rng_) < 0.12f) pace_ -= 0.012f;
    lap_valid_ = true;
    excursion_at_m_ = -1;
    if (random01(lap_rng_) < 0.11f && !circuit_->corners.empty()) {
        const auto& corners = circuit_->corners;
        const auto pick = std::min(corners.size() - 1,
                                   static_cast<std::size_t>(random01(lap_rng_) * corners.size()));
        excursion_at_m_ = corners[pick].end * circuit_->length_m;
    }
    sector_ = 0;
    sector_start_s_ = 0;
}

void DemoSource::finish_lap(float lap_s) {
    const auto ms = static_cast<std::int32_t>(std::lround(lap_s * 1000.0f));
    last_lap_ms_ = ms;
    if (lap_valid_ && (best_lap_ms_ <= 0 || ms < best_lap_ms_)) {
        best_lap_ms_ = ms;
        best_pace_ = circuit_->reference_lap_s / lap_s;
    }
    last_sector_ms_ = static_cast<std::int32_t>(std::lround((lap_s - sector_start_s_) * 1000.0f));
    ++completed_laps_;
    grip_ = std::min(1.0f, grip_ + 0.002f);
    // A short stop for fuel when the tank runs low; the stop itself is not driven.
    if (fuel_ < 6.0f) fuel_ = circuit_->car.start_fuel_litres;
    start_lap();
}

void DemoSource::advance_wheels(float dt, float v, float lat_g, float lon_g, float brake,
                                const std::array<float, 4>& load,
                                const std::array<float, 4>& slip) {
    const float usage = std::min(1.5f, std::hypot(lat_g, lon_g) / 1.4f);
    for (int w = 0; w < 4; ++w) {
        Wheel& wheel = wheels_[w];
        const float work = load[w] / 4500.0f * (0.35f + usage) + 4.0f * slip[w];
        const float core_target = air_c_ + 18.0f + 42.0f * std::min(work, 1.6f) +
                                  (v < 5 ? -10.0f : 0.0f);
        wheel.core_c = approach(wheel.core_c, core_target, dt, 45.0f);
        // Negative camber keeps the inner edge hottest; the outside tyre's outer shoulder
        // catches up a little in the corner.
        const bool outside = (lat_g > 0) == is_right(w);
        const float shoulder = outside ? 2.5f * std::abs(lat_g) : -1.0f * std::abs(lat_g);
        const float surface = wheel.core_c + 6.0f * std::min(work, 1.5f) - 3.0f;
        const std::array<float, 3> target{surface + 6.0f, surface + 1.5f, surface - 2.5f + shoulder};
        for (int e = 0; e < 3; ++e) wheel.tread_c[e] = approach(wheel.tread_c[e], target[e], dt, 2.5f);
        wheel.wear = std::max(0.0f, wheel.wear - v * dt * (4.2e-5f + 3.0e-4f * slip[w]));

        const float share = is_front(w) ? circuit_->car.brake_bias : 1 - circuit_->car.brake_bias;
        const float heating = brake * v * share * 9.0f;
        const float cooling = (wheel.brake_c - air_c_) * (0.01f + 0.0015f * v);
        wheel.brake_c = std::max(air_c_, wheel.brake_c + (heating - cooling) * dt);
        wheel.pad_mm = std::max(0.0f, wheel.pad_mm - brake * v * share * dt * 1.4e-4f);
        wheel.disc_mm = std::max(0.0f, wheel.disc_mm - brake * v * share * dt * 2.5e-5f);
    }
}

Reading DemoSource::next() {
    const DemoCircuit& c = *circuit_;
    const DemoCar& car = c.car;
    const float dt = dt_s_;
    session_s_ += dt;
    air_c_ = 23.5f + 1.5f * std::min(1.0f, session_s_ / 3600.0f);
    road_c_ = air_c_ + 7.5f + 1.0f * std::sin(session_s_ / 400.0f);

    // Cold tyres cost pace; a slow wobble stands for the driver's own unevenness.
    float tyre_c = 0;
    for (const Wheel& w : wheels_) tyre_c += w.core_c / 4;
    const float warm = 0.965f + 0.035f * clamp01((tyre_c - 55.0f) / 30.0f);
    const float wobble = 1.0f + 0.006f * std::sin(along_m_ / 170.0f + completed_laps_ * 1.3f);
    float pace = pace_ * warm * wobble;

    if (excursion_at_m_ >= 0 && along_m_ >= excursion_at_m_ && along_m_ < excursion_at_m_ + 5.0f) {
        excursion_left_s_ = 1.3f;
        lap_valid_ = false;
        excursion_at_m_ = -1;
    }
    if (excursion_left_s_ > 0) {
        excursion_left_s_ -= dt;
        pace *= 0.93f;
    }

    DemoPoint p = demo_point_at(c, along_m_);
    const float v = p.speed_ms * pace;
    along_m_ += v * dt;
    lap_s_ += dt;
    travelled_m_ += v * dt;
    if (along_m_ >= c.length_m) {
        along_m_ -= c.length_m;
        const float over = v > 0 ? along_m_ / v : 0.0f;
        finish_lap(lap_s_ - over);
        lap_s_ = over;
    }
    const float position = along_m_ / c.length_m;
    const std::int32_t sector = position < c.sector_ends[0] ? 0 : position < c.sector_ends[1] ? 1 : 2;
    if (sector != sector_) {
        last_sector_ms_ = static_cast<std::int32_t>(std::lround((lap_s_ - sector_start_s_) * 1000.0f));
        sector_start_s_ = lap_s_;
        sector_ = sector;
    }

    // The feet copy the reference driver's (a flat-out stretch stays flat out on a slower
    // lap too) a moment ahead of what the car does, and the throttle comes off a little
    // before the brake goes on, so the two barely overlap.
    constexpr float k_brake_lead_s = 0.08f, k_lift_lead_s = 0.22f;
    const float accel = p.accel_ms2 * pace * pace;
    const Pedals brake_ahead = pedals_at(demo_point_at(c, along_m_ + v * k_brake_lead_s));
    const Pedals lift_ahead = pedals_at(demo_point_at(c, along_m_ + v * k_lift_lead_s));
    const float want_throttle = std::min(brake_ahead.throttle, lift_ahead.throttle);
    const float want_brake = brake_ahead.brake;
    throttle_ = approach(throttle_, want_throttle, dt, want_throttle < throttle_ ? 0.05f : 0.08f);
    brake_ = approach(brake_, want_brake, dt, want_brake > brake_ ? 0.035f : 0.07f);

    const float kmh = v * 3.6f;
    const auto& tops = car.gear_top_kmh;
    const int gears = static_cast<int>(tops.size());
    while (gear_ < gears && kmh > tops[gear_ - 1] * 0.955f) ++gear_;
    while (gear_ > 1 && kmh < tops[gear_ - 2] * 0.78f) --gear_;
    const float rpm = std::max<float>(car.idle_rpm, kmh / tops[gear_ - 1] * car.max_rpm);

    // The chassis answers the pedals a few hundredths late, and the road and the driver's
    // hands add a little unevenness, so the g-g points form a cloud, not a line.
    const float bump = 0.05f * std::sin(p.distance_m * 0.9f) * std::sin(p.distance_m * 0.23f);
    lon_accel_ = approach(lon_accel_, accel, dt, 0.06f);
    for (Wander& w : wander_) {
        w.rough = approach(w.rough, 2 * random01(rng_) - 1, dt, 0.15f);
        w.smooth = approach(w.smooth, w.rough, dt, 0.15f);
    }
    const float lat_g = v * v * p.curvature / k_g + 0.14f * wander_[0].smooth;
    const float lon_g = lon_accel_ / k_g + 0.1f * wander_[1].smooth;
    const float vertical_g = 1.0f + bump + 0.01f * (random01(rng_) - 0.5f);

    // Loads: static weight, downforce, then the transfers of cornering and braking.
    const float downforce = k_downforce_per_v2 * v * v;
    const float lateral_shift = k_mass_kg * lat_g * k_g * k_cg_over_track / 2;
    const float pitch_shift = k_mass_kg * lon_g * k_g * k_cg_over_base / 2;
    std::array<float, 4> load{};
    for (int w = 0; w < 4; ++w) {
        const float weight = k_mass_kg * k_g * (is_front(w) ? 0.46f : 0.54f) / 2;
        const float aero = downforce * (is_front(w) ? 0.44f : 0.56f) / 2;
        const float roll = is_right(w) ? lateral_shift : -lateral_shift;
        const float pitch = is_front(w) ? -pitch_shift : pitch_shift;
        load[w] = std::max(150.0f, (weight + aero) * vertical_g + roll + pitch);
    }

    // Slip grows steeply near the limit; fronts scrub on the way in, rears spin on the way out.
    const float usage = std::hypot(lat_g, lon_g) / 1.45f;
    if (lockup_left_s_ > 0) {
        lockup_left_s_ -= dt;
    } else if (brake_ > 0.75f && kmh > 120 && random01(rng_) < 0.002f) {
        lockup_left_s_ = 0.25f;
    }
    std::array<float, 4> slip{};
    for (int w = 0; w < 4; ++w) {
        float s = 0.015f + 0.085f * std::pow(std::min(usage, 1.1f), 4.0f);
        if (is_front(w)) {
            s += 0.03f * brake_ * std::abs(lat_g);
            if (lockup_left_s_ > 0) s += 0.3f;
        } else {
            s += 0.16f * throttle_ * std::max(0.0f, 1.0f - kmh / 140.0f) * (gear_ <= 2 ? 1.0f : 0.4f);
        }
        s *= 1.0f + 0.1f * (random01(rng_) - 0.5f);
        slip[w] = s;
    }
    const float rear_slip = std::max(slip[2], slip[3]);
    const float front_slip = std::max(slip[0], slip[1]);

    advance_wheels(dt, v, lat_g, lon_g, brake_, load, slip);
    fuel_ = std::max(0.0f, fuel_ - (0.00012f + 0.00062f * throttle_ * rpm / car.max_rpm) * v * dt);

    Reading r;
    r.fixed.car_model = car.car_model;
    r.fixed.track = c.track;
    r.fixed.track_config = c.track_config;
    r.fixed.driver_name = c.driver_name;
    r.fixed.sector_count = 3;
    r.fixed.max_rpm = car.max_rpm;
    r.fixed.max_fuel_litres = car.max_fuel_litres;
    r.fixed.track_length_m = c.length_m;

    Car& o = r.car;
    o.speed_kmh = kmh;
    o.rpm = static_cast<std::int32_t>(rpm);
    o.gear = gear_;
    o.throttle = throttle_;
    o.brake = brake_;
    o.clutch = kmh < 8 ? 1.0f : 0.0f;
    o.steer_angle = std::clamp(-p.curvature * k_steer_per_curvature * (1.0f + 0.12f * usage), -1.0f, 1.0f);
    o.fuel_litres = fuel_;
    o.acc_g = {lat_g, vertical_g, lon_g};
    o.wheel_slip = slip;
    o.wheel_load = load;
    for (int w = 0; w < 4; ++w) {
        const Wheel& wheel = wheels_[w];
        o.tyre_core_temp_c[w] = wheel.core_c;
        o.tyre_temp_inner_c[w] = wheel.tread_c[0];
        o.tyre_temp_middle_c[w] = wheel.tread_c[1];
        o.tyre_temp_outer_c[w] = wheel.tread_c[2];
        o.tyre_pressure_psi[w] = car.cold_pressure_psi * (wheel.core_c + 273.15f) / (23.5f + 273.15f);
        o.tyre_wear[w] = wheel.wear;
        o.brake_temp_c[w] = wheel.brake_c;
        o.brake_pad_mm[w] = wheel.pad_mm;
        o.brake_disc_mm[w] = wheel.disc_mm;
        const float roll_camber = (is_right(w) ? 1.0f : -1.0f) * 0.004f * lat_g;
        o.camber_rad[w] = (is_front(w) ? -0.062f : -0.047f) * (is_right(w) ? -1.0f : 1.0f) + roll_camber;
        o.suspension_travel[w] = std::clamp(0.018f + load[w] / 160000.0f, 0.006f, 0.11f);
    }
    const float front_aero = downforce * 0.44f, rear_aero = downforce * 0.56f;
    o.ride_height_m = {std::max(0.012f, 0.058f - front_aero / 360000.0f + 0.004f * lon_g + bump * 0.02f),
                       std::max(0.02f, 0.081f - rear_aero / 330000.0f + bump * 0.02f)};
    o.brake_bias = car.brake_bias;
    o.air_temp_c = air_c_;
    o.road_temp_c = road_c_;
    o.tc = 3;
    o.tc_level = 3;
    o.tc_in_action = clamp01((rear_slip - 0.1f) * 8.0f) * (throttle_ > 0.3f ? 1.0f : 0.0f);
    o.abs = 2;
    o.abs_level = 2;
    o.abs_in_action = clamp01((front_slip - 0.14f) * 6.0f) * (brake_ > 0.2f ? 1.0f : 0.0f);
    o.tyres_off_track = excursion_left_s_ > 0 ? 3 : 0;
    const float reference_s = best_pace_ > 0 ? p.time_s / best_pace_ : p.time_s;
    o.reference_delta_s = lap_s_ - reference_s;
    o.force_feedback = 0.22f + 0.52f * std::abs(lat_g) + 0.6f * std::abs(bump) + 0.08f * brake_;
    o.pit_limiter = false;

    Session& s = r.session;
    s.status = SessionStatus::Live;
    s.kind = SessionKind::Practice;
    s.completed_laps = completed_laps_;
    s.total_laps = 0;
    s.position = 1;
    s.current_lap_ms = static_cast<std::int32_t>(lap_s_ * 1000.0f);
    s.last_lap_ms = last_lap_ms_;
    s.best_lap_ms = best_lap_ms_;
    s.session_time_left_ms = std::max(0.0f, (3600.0f - session_s_) * 1000.0f);
    s.current_sector = sector_;
    s.last_sector_ms = last_sector_ms_;
    s.track_position = position;
    s.distance_travelled_m = travelled_m_;
    s.car_position_m = {p.x, p.elevation, p.z};
    s.surface_grip = grip_;
    s.wind_speed_kmh = 6.0f + 2.0f * std::sin(session_s_ / 90.0f);
    s.wind_direction_deg = 210.0f + 15.0f * std::sin(session_s_ / 240.0f);
    s.fuel_per_lap = 0;
    s.compound = "Medium";
    s.in_pit_lane = false;
    s.tc_cut = 0;
    s.engine_map = 1;
    s.lap_is_valid = lap_valid_;

    r.capabilities = demo_capabilities();
    return r;
}

}  // namespace korvane
