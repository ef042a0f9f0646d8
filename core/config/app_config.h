#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/site_address.h"
#include "config/language.h"

namespace korvane {

enum class TempUnit { Celsius, Fahrenheit };
enum class PressureUnit { Psi, Bar, Kpa };

// What this copy does on the local network. The numbers are part of the stored form.
enum class LanMode : std::uint8_t { Off = 0, Share = 1, OnAir = 2, Watch = 3, Both = 4 };

// Where the setup cloud's files are published.
inline constexpr std::string_view k_default_setup_cloud_base =
    "https://raw.githubusercontent.com/korvane/setup-cloud/main";

// The version this build writes. Older files are brought forward by the steps in
// config_migrate.cpp before their values are clamped.
inline constexpr std::int64_t k_config_version = 1;

struct AlertsConfig {
    float tyre_pressure_min = 26.0f;   // psi
    float tyre_pressure_max = 28.5f;   // psi
    float tyre_temp_min = 70.0f;       // °C
    float tyre_temp_max = 105.0f;      // °C
    float brake_temp_max = 800.0f;     // °C
    float fuel_warning_laps = 3.0f;    // laps
    float wear_warning = 96.0f;        // % of tread left
    float wear_critical = 85.0f;       // % of tread left

    bool operator==(const AlertsConfig&) const = default;
};

// A configured value still at its default: within 0.01 of it. The engineer and the screens
// use a car class's own windows only while the user has left the setting there.
inline bool at_default(float value, float default_value) {
    return value - default_value < 0.01f && default_value - value < 0.01f;
}

struct OverlayConfig {
    std::string broadcast_to;          // "host:port" this session is sent to
    std::string broadcast_name;        // the sender's name
    bool broadcast_enabled = true;
    float broadcast_hz = 10.0f;        // carried for the settings screen; the LAN sender uses lan.share_hz
    std::string receive_from;          // the address to listen on
    bool receive_enabled = true;
    bool show_telemetry = true;
    bool show_engineer = true;
    bool show_session = true;
    bool show_timing = true;
    bool show_fuel = true;

    bool operator==(const OverlayConfig&) const = default;
};

struct LanConfig {
    LanMode mode = LanMode::Off;
    float share_hz = 30.0f;            // datagrams a second
    bool only_on_track = false;
    float quiet_after_s = 3.0f;        // seconds without a frame before the listener calls it quiet
    bool announce = true;

    bool operator==(const LanConfig&) const = default;
};

struct AppConfig {
    std::int64_t config_version = k_config_version;
    Language language = Language::English;
    TempUnit temp_unit = TempUnit::Celsius;
    PressureUnit pressure_unit = PressureUnit::Psi;
    float target_tyre_pressure = 27.5f;        // psi
    float target_hot_pressure_front = 27.5f;   // psi
    float target_hot_pressure_rear = 27.0f;    // psi
    float fuel_safety_margin = 1.0f;           // litres
    std::uint64_t update_rate = 16;            // ms between telemetry reads
    std::uint64_t history_size = 300;          // laps kept in memory
    std::string game;
    std::string setup_cloud_base{k_default_setup_cloud_base};
    // The program's web site (scheme, host, optional port): updates, catalogue and packs.
    std::string site_address{k_default_site_address};
    AlertsConfig alerts;
    OverlayConfig overlay;
    LanConfig lan;

    bool operator==(const AppConfig&) const = default;
};

// Every default; never fails.
AppConfig default_config();

}  // namespace korvane
