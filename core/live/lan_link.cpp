#include "live/lan_link.h"

#include <cstdio>
#include <mutex>

#include "base/text.h"

namespace korvane {

namespace {

bool watching(LanMode m) { return m == LanMode::Watch || m == LanMode::Both; }

std::string listen_target(const LanSettings& s) {
    return watching(s.mode) ? std::string(trim_ascii_space(s.receive_from)) : std::string();
}

void open_listener(LanLink& link) {
    link.listener.reset();
    link.listener_error.reset();
    link.listening_on = listen_target(link.settings);
    if (link.listening_on.empty()) return;
    auto opened = lan::SessionListener::open(link.listening_on, link.settings.quiet_after_s);
    if (!opened) {
        std::fprintf(stderr, "Not listening for a shared session: %s\n", opened.error().c_str());
        link.listener_error = std::move(opened.error());
        return;
    }
    link.listener = std::move(*opened);
}

void open_discovery(LanLink& link, const std::vector<std::string>& local_addresses) {
    auto opened = lan::open_discovery(link.discovery_options, local_addresses);
    if (!opened) {
        std::fprintf(stderr, "Not looking for others on this network: %s\n", opened.error().c_str());
        link.discovery_error = std::move(opened.error());
        return;
    }
    link.own_id = opened->own_id;
    link.discovery = std::move(*opened);
}

}  // namespace

std::unique_ptr<LanLink> open_lan_link(const LanSettings& settings, const Clock& clock,
                                       const lan::DiscoveryOptions& discovery,
                                       const std::vector<std::string>& local_addresses) {
    auto link = std::make_unique<LanLink>();
    link->clock = &clock;
    link->discovery_options = discovery;
    link->settings = settings;
    open_listener(*link);
    lan::open_session_sender(link->sender, settings);
    open_discovery(*link, local_addresses);
    return link;
}

namespace {

// Copies announce themselves every two seconds: reading discovery ten times a second shows a
// copy as soon as anyone could tell, and spares most passes a receive.
constexpr auto k_discovery_every = std::chrono::milliseconds(100);

}  // namespace

void lan_pass(LanLink& link, LiveState& live) {
    const auto now = link.clock->now();
    // The settings are copied out only on the pass that finds them changed.
    std::optional<LanSettings> changed;
    // The announcement is made only for the passes that send it, every two seconds.
    bool announce = false;
    std::optional<Reading> newest_names;  // only car and track are read
    {
        std::lock_guard lock(live.mutex);
        if (!(live.lan == link.settings)) changed = live.lan;
        announce = live.lan.announce && link.discovery && lan::announcement_due(*link.discovery, now);
        if (live.newest && announce) {
            newest_names.emplace();
            newest_names->fixed.car_model = live.newest->fixed.car_model;
            newest_names->fixed.track = live.newest->fixed.track;
        }
    }
    if (changed) {
        const std::string before = link.listening_on;
        link.settings = std::move(*changed);
        if (listen_target(link.settings) != before) open_listener(link);
        // The quiet time is the listener's own setting; it needs no new socket.
        else if (link.listener) link.listener->set_quiet_after(link.settings.quiet_after_s);
        lan::open_session_sender(link.sender, link.settings);
    }
    const LanSettings& settings = link.settings;
    lan::finish_sender_lookup(link.sender);
    if (link.listener) link.listener->receive(now);

    if (!link.discovery) {
        std::lock_guard lock(live.mutex);
        live.discovery_error = link.discovery_error;
        return;
    }
    if (!announce && link.discovery_read_at && now - *link.discovery_read_at < k_discovery_every) return;
    link.discovery_read_at = now;
    std::optional<lan::Announcement> announcement;
    if (announce)
        announcement = lan::build_announcement(link.discovery->own_id, settings,
                                               newest_names ? &*newest_names : nullptr);
    lan::run_discovery(*link.discovery, announcement ? &*announcement : nullptr, now);
    std::vector<Peer> peers = lan::sorted_peers(*link.discovery);
    std::lock_guard lock(live.mutex);
    live.discovery_error.reset();
    live.peers = std::move(peers);
}

std::optional<Reading> take_watched(LanLink& link) {
    if (!link.listener) return std::nullopt;
    return link.listener->take(link.clock->now());
}

void send_to_lan(LanLink& link, const Reading& reading, bool watched) {
    if (!link.sender.sender) return;
    lan::SessionSender& s = *link.sender.sender;
    if (!watched) {
        s.off = reading.session.status == SessionStatus::Off && link.settings.only_on_track;
    } else if (link.listener && link.listener->sender() && s.destination &&
               s.destination->same_ip(*link.listener->sender())) {
        // Two copies aimed at each other would pass the same frames back and forth forever.
        return;
    }
    lan::send_session_frame(s, reading, link.clock->now());
}

void publish_lan(LanLink& link, LiveState& live) {
    const SenderStatus status = lan::sender_status(link.sender);
    const std::uint64_t sent = lan::datagrams_sent(link.sender);
    WatchStatus watch;
    if (link.listener) {
        watch = link.listener->status(link.clock->now());
    } else {
        watch.listen_address = link.listening_on;
        watch.note = link.listener_error;
    }
    std::lock_guard lock(live.mutex);
    live.sender_status = status;
    live.datagrams_sent = sent;
    live.watch = std::move(watch);
}

void attach_lan(LoopState& loop, std::unique_ptr<LanLink> owned) {
    LanLink* link = owned.get();
    loop.lan = std::shared_ptr<LanLink>(std::move(owned));
    loop.hooks.lan_pass = [link](LiveState& live) { lan_pass(*link, live); };
    loop.hooks.take_watched = [link] { return take_watched(*link); };
    loop.hooks.send_session_frame = [link](const Reading& r, bool watched) { send_to_lan(*link, r, watched); };
    loop.hooks.publish_lan = [link](LiveState& live) { publish_lan(*link, live); };
}

}  // namespace korvane
