#pragma once

// The LAN sharing as the source thread runs it: the session sender, the session listener
// and discovery, the settings they were opened with and the reasons an opening failed.
// A pass copies the settings out of the live state, reopens what they changed, runs
// discovery and publishes the peers; the session work hands watched readings in and
// readings out through the session hooks; the status is published every pass.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "lan/discovery.h"
#include "lan/session_listener.h"
#include "lan/session_sender.h"
#include "live/live_state.h"
#include "live/loop_state.h"

namespace korvane {

struct LanLink {
    const Clock* clock = nullptr;
    lan::DiscoveryOptions discovery_options;
    LanSettings settings;  // as last seen in the live state
    lan::SenderSlot sender;
    std::optional<lan::SessionListener> listener;
    std::optional<std::string> listener_error;
    std::string listening_on;  // the trimmed listen address in a watching mode, else ""
    std::optional<lan::Discovery> discovery;
    std::optional<std::string> discovery_error;
    std::optional<std::string> own_id;  // of the discovery, once open
    std::optional<Clock::time_point> discovery_read_at;  // the last pass that ran discovery
};

// Opens the listener, the sender and discovery for the settings in force.
std::unique_ptr<LanLink> open_lan_link(const LanSettings& settings, const Clock& clock,
                                       const lan::DiscoveryOptions& discovery = {},
                                       const std::vector<std::string>& local_addresses = lan::find_local_addresses());

// The start of a pass: reopens on changed settings, finishes a pending host lookup, reads
// the listener, runs discovery and publishes the peers and the discovery error.
void lan_pass(LanLink& link, LiveState& live);
std::optional<Reading> take_watched(LanLink& link);
// Offers one reading to the sender. A reading of the game or the demo sets the off switch
// first; a watched one is never sent back to the machine it came from.
void send_to_lan(LanLink& link, const Reading& reading, bool watched);
// The sender's status and counter and the listener's figures, under one short lock.
void publish_lan(LanLink& link, LiveState& live);

// Plugs the link into the loop's session hooks; the loop owns it from then on.
void attach_lan(LoopState& loop, std::unique_ptr<LanLink> link);

}  // namespace korvane
