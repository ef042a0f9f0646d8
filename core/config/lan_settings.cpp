#include "config/lan_settings.h"

#include <algorithm>

#include "base/text.h"

namespace korvane {

LanSettings resolve_lan_mode(const AppConfig& config) {
    const OverlayConfig& o = config.overlay;
    const LanConfig& l = config.lan;
    LanSettings s;
    s.broadcast_to = o.broadcast_to;
    s.broadcast_name = o.broadcast_name;
    s.receive_from = o.receive_from;
    s.share_hz = l.share_hz;
    s.quiet_after_s = l.quiet_after_s;
    s.show_telemetry = o.show_telemetry;
    s.show_engineer = o.show_engineer;
    s.show_session = o.show_session;
    s.show_timing = o.show_timing;
    s.show_fuel = o.show_fuel;
    s.only_on_track = l.only_on_track;
    s.announce = l.announce;

    const bool send = o.broadcast_enabled && !trim_ascii_space(o.broadcast_to).empty();
    const bool listen = o.receive_enabled && !trim_ascii_space(o.receive_from).empty();
    const LanMode sending = (l.mode == LanMode::Share || l.mode == LanMode::OnAir) ? l.mode : LanMode::Share;
    s.mode = send && listen ? LanMode::Both : send ? sending : listen ? LanMode::Watch : LanMode::Off;
    return s;
}

HostPort split_host_port(std::string_view text) {
    const std::string_view t = trim_ascii_space(text);
    const auto colon = t.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = t.substr(colon + 1);
        if (!port.empty() && std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {std::string(t.substr(0, colon)), std::string(port)};
    }
    return {std::string(t), std::string()};
}

}  // namespace korvane
