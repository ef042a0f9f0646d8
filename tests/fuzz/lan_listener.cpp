// The LAN listener fed many datagrams at once, as anyone on the network may send them: from
// several senders, in any order, with time passing between them. Each record of the input is
// a sender byte, a step of milliseconds, a length of two bytes and the datagram. The queue and
// the status stay within their bounds whatever arrives, and nothing crashes.

#include <chrono>

#include "fuzz/support/fuzz_target.h"
#include "lan/messages.h"
#include "lan/session_listener.h"

namespace {

std::string record(std::uint8_t sender, std::uint8_t step_ms, std::string_view datagram) {
    std::string out;
    out += static_cast<char>(sender);
    out += static_cast<char>(step_ms);
    out += static_cast<char>(datagram.size() & 0xFF);
    out += static_cast<char>((datagram.size() >> 8) & 0xFF);
    out.append(datagram);
    return out;
}

}  // namespace

std::vector<std::string> korvane::fuzz::seeds() {
    std::string stream;
    std::string other;
    for (std::uint64_t sequence = 1; sequence <= 6; ++sequence) {
        korvane::Reading r;
        r.car.speed_kmh = 100.0f + static_cast<float>(sequence);
        std::string envelope;
        korvane::lan::append_envelope_json(envelope, "ana-pc", sequence == 4 ? 9 : sequence, r);
        stream += record(0, 16, envelope);
        if (sequence % 2 == 0) other += record(1, 200, envelope);
    }
    return {stream, other + stream + record(0, 255, "not json")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto opened = korvane::lan::SessionListener::open("127.0.0.1:0", 0.5f);
    if (!opened) return 0;
    korvane::lan::SessionListener& listener = *opened;
    korvane::Clock::time_point now{};
    std::size_t at = 0;
    while (at + 4 <= size) {
        const std::uint8_t sender = data[at];
        now += std::chrono::milliseconds(data[at + 1] * 8);
        const std::size_t length = std::size_t{data[at + 2]} | (std::size_t{data[at + 3]} << 8);
        at += 4;
        const std::size_t n = std::min(length, size - at);
        const auto from = korvane::platform::SocketAddress::v4({192, 168, 1, static_cast<std::uint8_t>(sender % 4)},
                                                               static_cast<std::uint16_t>(5000 + sender / 4));
        listener.accept_datagram(korvane::fuzz::as_text(data + at, n), n < length, from, now);
        at += n;
        if (sender % 3 == 0) static_cast<void>(listener.take(now));
    }
    std::size_t queued = 0;
    while (listener.take(now)) ++queued;
    if (queued > korvane::lan::k_watch_queue_max) korvane::fuzz::fail("the queue passed its bound");
    static_cast<void>(listener.status(now));
    return 0;
}
