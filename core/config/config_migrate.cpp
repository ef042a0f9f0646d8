#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "config/config_json.h"

namespace korvane {

namespace {

// One step brings a file from version `from` to `from + 1`. Version 0 (no version key) to 1
// needs nothing beyond the defaults the reader already filled in for missing keys.
struct MigrationStep {
    std::int64_t from;
    void (*apply)(AppConfig&);
};

constexpr MigrationStep k_migrations[] = {
    {0, [](AppConfig&) {}},
};

bool finite_or_default(float& value, float fallback) {
    if (std::isfinite(value)) return false;
    value = fallback;
    return true;
}

template <typename T>
bool hold(T& value, T lo, T hi) {
    const T held = std::clamp(value, lo, hi);
    if (held == value) return false;
    value = held;
    return true;
}

bool hold_float(float& value, float fallback, float lo, float hi) {
    const bool a = finite_or_default(value, fallback);
    const bool b = hold(value, lo, hi);
    return a || b;
}

bool order_pair(float& lo, float& hi) {
    if (lo <= hi) return false;
    std::swap(lo, hi);
    return true;
}

}  // namespace

AppConfig default_config() { return AppConfig{}; }

bool migrate_config(AppConfig& config, bool complete) {
    bool changed = !complete;
    if (config.config_version >= k_config_version) return changed;
    for (const auto& step : k_migrations) {
        if (step.from == config.config_version) {
            step.apply(config);
            config.config_version = step.from + 1;
        }
    }
    // A version below every known step (a negative one) starts over at the current layout.
    config.config_version = k_config_version;
    return true;
}

bool clamp_config(AppConfig& c) {
    const AppConfig d = default_config();
    bool changed = false;
    changed |= hold_float(c.target_tyre_pressure, d.target_tyre_pressure, 15.0f, 45.0f);
    changed |= finite_or_default(c.target_hot_pressure_front, d.target_hot_pressure_front);
    changed |= finite_or_default(c.target_hot_pressure_rear, d.target_hot_pressure_rear);
    changed |= finite_or_default(c.fuel_safety_margin, d.fuel_safety_margin);
    changed |= hold<std::uint64_t>(c.update_rate, 5, 1000);
    changed |= hold<std::uint64_t>(c.history_size, 50, 10000);

    AlertsConfig& a = c.alerts;
    changed |= hold_float(a.tyre_pressure_min, d.alerts.tyre_pressure_min, 15.0f, 45.0f);
    changed |= hold_float(a.tyre_pressure_max, d.alerts.tyre_pressure_max, 15.0f, 45.0f);
    changed |= order_pair(a.tyre_pressure_min, a.tyre_pressure_max);
    changed |= hold_float(a.tyre_temp_min, d.alerts.tyre_temp_min, 0.0f, 200.0f);
    changed |= hold_float(a.tyre_temp_max, d.alerts.tyre_temp_max, 0.0f, 200.0f);
    changed |= order_pair(a.tyre_temp_min, a.tyre_temp_max);
    changed |= hold_float(a.brake_temp_max, d.alerts.brake_temp_max, 200.0f, 1200.0f);
    changed |= finite_or_default(a.fuel_warning_laps, d.alerts.fuel_warning_laps);
    changed |= finite_or_default(a.wear_warning, d.alerts.wear_warning);
    changed |= finite_or_default(a.wear_critical, d.alerts.wear_critical);

    changed |= finite_or_default(c.overlay.broadcast_hz, d.overlay.broadcast_hz);
    changed |= finite_or_default(c.lan.share_hz, d.lan.share_hz);
    changed |= finite_or_default(c.lan.quiet_after_s, d.lan.quiet_after_s);
    return changed;
}

}  // namespace korvane
