#pragma once

// What the LAN pieces of the window show and what their controls do, without a window:
// the LAN button's label, the mode steps, the sharing window's switches and boxes, the
// lines of its panels and the ON AIR rows, and the keys written to config.json on close.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_config.h"
#include "config/lan_settings.h"
#include "lan/lan_status.h"
#include "telemetry/reading.h"
#include "ui/tone.h"

namespace korvane {

// The sharing window's state, held by the application for its whole life.
struct SharingWindowState {
    std::string send_host;
    std::string send_port;
    std::string listen_host;
    std::string listen_port;
    std::vector<std::string> local_addresses;
    std::string default_name;
    std::optional<std::string> status;
    unsigned tab = 0;
    bool open = false;
    bool fields_ready = false;
    bool guide_requested = false;
    bool close_requested = false;
    // Why the last close could not write config.json; the next close closes anyway.
    std::optional<std::string> close_problem;
};

std::string_view mode_label(LanMode mode);
bool mode_sends(LanMode mode);
bool mode_watches(LanMode mode);

LanMode start_sending(LanMode mode);
LanMode stop_sending(LanMode mode);
LanMode start_watching(LanMode mode);
LanMode stop_watching(LanMode mode);

struct LanButtonText {
    std::string label;
    Tone colour;
};
LanButtonText lan_button_text(const LanSettings& settings, const SenderStatus& status);

// Opening the window from the LAN button.
void open_sharing_window(SharingWindowState& state, std::vector<std::string> local_addresses,
                         std::string default_name);
// The boxes from the settings, with the defaults the boxes show while they are empty.
void fill_address_boxes(SharingWindowState& state, const LanSettings& settings);
// "host:port" of the two boxes, trimmed; "" unless both hold something.
std::string composed_address(std::string_view host, std::string_view port);

// The "host:port" texts a sender can be told to send to: every address of this machine while
// the watcher listens on all of them (an empty host or 0.0.0.0), else the one it listens on.
std::vector<std::string> send_to_addresses(std::string_view listen_host, std::string_view listen_port,
                                           const std::vector<std::string>& local_addresses);

// The window's one warning, if any.
std::optional<std::string> sharing_warning(const LanSettings& settings);

// The two switches and EVERYTHING OFF, on the working copy.
void press_share_switch(SharingWindowState& state, LanSettings& settings);
void press_watch_switch(SharingWindowState& state, LanSettings& settings, bool was_watching);
void press_everything_off(SharingWindowState& state, LanSettings& settings);
// SEND TO on one peer of the list.
void press_send_to(SharingWindowState& state, LanSettings& settings, const Peer& peer);

// A peer's line: "address · description" and whether it listens.
std::string peer_line(const Peer& peer);
bool peer_listens(const Peer& peer);
std::string_view role_word(lan::Role role);

// The watch line under the listen address, when there is one.
struct WatchLine {
    std::string note;
    Tone colour;
    std::optional<std::string> figures;  // the counters line, while the stream runs
};
std::optional<WatchLine> watch_line(const LanSettings& settings, const WatchStatus& watch);
// The sender line at the end of SEND THIS SESSION, when there is one.
std::optional<std::pair<std::string, Tone>> sender_line(const SenderStatus& status, std::uint64_t sent);

// The ON AIR title, the line under it and the rows of its two panels.
struct OnAirTitle {
    std::string title;
    Tone colour;
    std::string line;
};
OnAirTitle onair_title(const SenderStatus& status);
struct OnAirRow {
    std::string label;
    std::string value;
};
std::vector<OnAirRow> going_out_rows(const LanSettings& settings);
// Empty when nothing has been read yet.
std::vector<OnAirRow> car_rows(const Reading* newest);

// The LAN keys of config.json, from the settings in force.
void write_lan_settings(AppConfig& config, const LanSettings& settings);

}  // namespace korvane
