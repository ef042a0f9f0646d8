#pragma once

#include <string>
#include <string_view>

#include "config/app_config.h"

namespace korvane {

// The LAN settings in force, held by the live state and edited by the sharing window.
struct LanSettings {
    std::string broadcast_to;    // send address, as typed
    std::string broadcast_name;  // sender name, as typed
    std::string receive_from;    // listen address, as typed
    float share_hz = 30.0f;
    float quiet_after_s = 3.0f;
    bool show_telemetry = true;
    bool show_engineer = true;
    bool show_session = true;
    bool show_timing = true;
    bool show_fuel = true;
    bool only_on_track = false;
    bool announce = true;
    LanMode mode = LanMode::Off;  // the effective mode

    bool operator==(const LanSettings&) const = default;
};

LanSettings resolve_lan_mode(const AppConfig& config);

struct HostPort {
    std::string host;
    std::string port;  // empty when the text carries none

    bool operator==(const HostPort&) const = default;
};

// "host:port" split at the last ":" when only ASCII digits follow it; no bracket rule, so
// "[::1]:9001" gives "[::1]" and "9001".
HostPort split_host_port(std::string_view text);

}  // namespace korvane
