#include "screens/sharing/sharing_model.h"

#include <cmath>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane {

namespace {

bool blank(std::string_view s) { return trim_ascii_space(s).empty(); }

constexpr std::string_view k_default_listen = "0.0.0.0:9001";

std::string whole(float v) { return std::isfinite(v) ? fmt::format("{:.0f}", v) : std::string("—"); }

}  // namespace

std::string_view mode_label(LanMode mode) {
    switch (mode) {
        case LanMode::Off: return "OFF";
        case LanMode::Share: return "SHARE";
        case LanMode::OnAir: return "ON AIR";
        case LanMode::Watch: return "WATCH";
        case LanMode::Both: return "BOTH";
    }
    return "OFF";
}

bool mode_sends(LanMode m) { return m == LanMode::Share || m == LanMode::OnAir || m == LanMode::Both; }
bool mode_watches(LanMode m) { return m == LanMode::Watch || m == LanMode::Both; }

LanMode start_sending(LanMode m) {
    switch (m) {
        case LanMode::Off: return LanMode::Share;
        case LanMode::Watch: return LanMode::Both;
        default: return m;
    }
}

LanMode stop_sending(LanMode m) { return mode_watches(m) ? LanMode::Watch : LanMode::Off; }

LanMode start_watching(LanMode m) {
    switch (m) {
        case LanMode::Off: return LanMode::Watch;
        case LanMode::Share:
        case LanMode::OnAir: return LanMode::Both;
        default: return m;
    }
}

LanMode stop_watching(LanMode m) {
    switch (m) {
        case LanMode::Watch: return LanMode::Off;
        case LanMode::Both: return LanMode::Share;
        default: return m;
    }
}

LanButtonText lan_button_text(const LanSettings& s, const SenderStatus& status) {
    const bool warn = std::holds_alternative<SenderFailed>(status) || (mode_sends(s.mode) && blank(s.broadcast_to)) ||
                      (mode_watches(s.mode) && blank(s.receive_from));
    const std::string label(mode_label(s.mode));
    if (warn) return {"LAN · " + label + " ⚠", Tone::Alarm};
    if (s.mode == LanMode::Off) return {"LAN", Tone::Weak};
    if (s.mode == LanMode::Watch) return {"LAN · WATCH", Tone::Accent};
    return {"LAN · " + label, Tone::Good};
}

void open_sharing_window(SharingWindowState& state, std::vector<std::string> local_addresses,
                         std::string default_name) {
    state.open = true;
    state.local_addresses = std::move(local_addresses);
    state.default_name = std::move(default_name);
    state.fields_ready = false;
    state.status.reset();
    state.close_problem.reset();
}

void fill_address_boxes(SharingWindowState& state, const LanSettings& settings) {
    HostPort send = split_host_port(settings.broadcast_to);
    HostPort listen = split_host_port(settings.receive_from);
    if (listen.host.empty() && listen.port.empty()) listen = {"0.0.0.0", "9001"};
    if (send.port.empty()) send.port = "9001";
    state.send_host = std::move(send.host);
    state.send_port = std::move(send.port);
    state.listen_host = std::move(listen.host);
    state.listen_port = std::move(listen.port);
    state.fields_ready = true;
}

std::string composed_address(std::string_view host, std::string_view port) {
    const std::string_view h = trim_ascii_space(host);
    const std::string_view p = trim_ascii_space(port);
    if (h.empty() || p.empty()) return {};
    return fmt::format("{}:{}", h, p);
}

std::vector<std::string> send_to_addresses(std::string_view listen_host, std::string_view listen_port,
                                           const std::vector<std::string>& local_addresses) {
    const std::string_view host = trim_ascii_space(listen_host);
    const std::string_view port = trim_ascii_space(listen_port);
    std::vector<std::string> out;
    if (port.empty()) return out;
    if (!host.empty() && host != "0.0.0.0") {
        out.push_back(fmt::format("{}:{}", host, port));
        return out;
    }
    for (const std::string& a : local_addresses) out.push_back(fmt::format("{}:{}", a, port));
    return out;
}

std::optional<std::string> sharing_warning(const LanSettings& s) {
    if (mode_sends(s.mode) && blank(s.broadcast_to)) return "sending is on and there is no address to send to";
    if (mode_watches(s.mode) && blank(s.receive_from)) return "watching is on and there is no address to listen on";
    return std::nullopt;
}

void press_share_switch(SharingWindowState& state, LanSettings& s) {
    if (mode_sends(s.mode)) {
        s.mode = stop_sending(s.mode);
        return;
    }
    s.broadcast_name =
        std::string(trim_ascii_space(blank(s.broadcast_name) ? std::string_view(state.default_name) : s.broadcast_name));
    s.mode = start_sending(s.mode);
    if (!(s.share_hz > 0.0f)) s.share_hz = 30.0f;
    s.announce = true;
    if (blank(s.receive_from)) s.receive_from = std::string(k_default_listen);
    state.status = blank(s.broadcast_to) ? std::string("sharing is on — now choose who to send to, below")
                                         : "sharing to " + s.broadcast_to;
}

void press_watch_switch(SharingWindowState& state, LanSettings& s, bool was_watching) {
    if (was_watching) {
        s.mode = stop_watching(s.mode);
        return;
    }
    s.mode = start_watching(s.mode);
    if (blank(s.receive_from)) s.receive_from = std::string(k_default_listen);
    s.announce = true;
    state.status = "listening on " + s.receive_from;
    state.fields_ready = false;
}

void press_everything_off(SharingWindowState& state, LanSettings& s) {
    s.mode = LanMode::Off;
    state.status = "off — the addresses are kept";
}

void press_send_to(SharingWindowState& state, LanSettings& s, const Peer& peer) {
    s.broadcast_to = peer.address;
    HostPort hp = split_host_port(peer.address);
    state.send_host = std::move(hp.host);
    state.send_port = std::move(hp.port);
    s.mode = start_sending(s.mode);
    state.status = "sending to " + peer.name;
}

std::string_view role_word(lan::Role role) {
    switch (role) {
        case lan::Role::Driving: return "driving";
        case lan::Role::Watching: return "watching";
        case lan::Role::Idle: return "idle";
    }
    return "idle";
}

bool peer_listens(const Peer& peer) {
    const std::string port = split_host_port(peer.address).port;
    return !port.empty() && port.find_first_not_of('0') != std::string::npos;
}

std::string peer_line(const Peer& peer) {
    std::string what;
    if (!peer.car.empty())
        what = peer.track.empty() ? peer.car : fmt::format("{} at {}", peer.car, peer.track);
    else
        what = std::string(role_word(peer.role));
    return fmt::format("{} · {}", peer.address, what);
}

std::optional<WatchLine> watch_line(const LanSettings& s, const WatchStatus& w) {
    if (blank(s.receive_from) || !mode_watches(s.mode)) return std::nullopt;
    if (!w.from) return WatchLine{w.note ? *w.note : "listening on " + w.listen_address, Tone::Weak, {}};
    if (w.quiet) return WatchLine{"nothing from " + *w.from, Tone::Warning, {}};
    return WatchLine{"watching " + *w.from, Tone::Good,
                     fmt::format("{} received · {} a second · {} ms behind · worst {} ms · {} lost", w.frames_received,
                                 whole(w.frames_per_second), w.ms_behind, w.worst_ms, w.frames_lost)};
}

std::optional<std::pair<std::string, Tone>> sender_line(const SenderStatus& status, std::uint64_t sent) {
    if (const auto* to = std::get_if<SenderSending>(&status))
        return std::pair{fmt::format("sending to {} · {} frames so far", to->destination, sent), Tone::Good};
    if (const auto* failed = std::get_if<SenderFailed>(&status))
        return std::pair{"not sending: " + failed->error, Tone::Alarm};
    return std::nullopt;
}

OnAirTitle onair_title(const SenderStatus& status) {
    if (const auto* to = std::get_if<SenderSending>(&status)) return {"ON AIR", Tone::Good, "to " + to->destination};
    if (const auto* failed = std::get_if<SenderFailed>(&status)) return {"OFF AIR", Tone::Alarm, failed->error};
    return {"NOT SENDING", Tone::Warning, "no address to send to"};
}

std::vector<OnAirRow> going_out_rows(const LanSettings& s) {
    std::vector<OnAirRow> rows;
    rows.push_back({"AS", blank(s.broadcast_name) ? std::string("no name") : s.broadcast_name});
    rows.push_back({"RATE", whole(s.share_hz) + " a second"});
    std::string blocks;
    const std::pair<bool, std::string_view> names[] = {{s.show_telemetry, "TELEMETRY"},
                                                       {s.show_engineer, "ENGINEER"},
                                                       {s.show_session, "SESSION"},
                                                       {s.show_timing, "TIMING"},
                                                       {s.show_fuel, "FUEL"}};
    for (const auto& [on, name] : names) {
        if (!on) continue;
        if (!blocks.empty()) blocks += ' ';
        blocks += name;
    }
    rows.push_back({"BLOCKS", blocks});
    if (s.only_on_track) rows.push_back({"ONLY ON TRACK", "yes"});
    return rows;
}

std::vector<OnAirRow> car_rows(const Reading* r) {
    if (!r) return {};
    return {{"CAR", r->fixed.car_model},
            {"TRACK", r->fixed.track},
            {"SPEED", whole(r->car.speed_kmh) + " km/h"},
            {"LAPS DONE", std::to_string(r->session.completed_laps)}};
}

void write_lan_settings(AppConfig& config, const LanSettings& s) {
    OverlayConfig& o = config.overlay;
    o.broadcast_to = s.broadcast_to;
    o.broadcast_name = s.broadcast_name;
    o.receive_from = s.receive_from;
    o.show_telemetry = s.show_telemetry;
    o.show_engineer = s.show_engineer;
    o.show_session = s.show_session;
    o.show_timing = s.show_timing;
    o.show_fuel = s.show_fuel;
    o.broadcast_enabled = mode_sends(s.mode);
    o.receive_enabled = mode_watches(s.mode);
    LanConfig& l = config.lan;
    l.mode = s.mode;
    l.share_hz = s.share_hz;
    l.quiet_after_s = s.quiet_after_s;
    l.only_on_track = s.only_on_track;
    l.announce = s.announce;
}

}  // namespace korvane
