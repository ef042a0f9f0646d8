// Datagrams from the local network: session messages and announcements from other copies, or
// anyone else. Read or dropped, never a crash; an accepted message writes and reads back.

#include "fuzz/support/fuzz_target.h"
#include "lan/messages.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::Reading r;
    r.fixed.driver_name = "Ana";
    r.car.speed_kmh = 201.0f;
    std::string envelope;
    korvane::lan::append_envelope_json(envelope, "ana-pc", 42, r);
    korvane::lan::Announcement a;
    a.id = "b7c1";
    a.name = "Ana";
    a.role = korvane::lan::Role::Driving;
    a.port = 9001;
    a.car = "demo_gt3";
    std::string announcement;
    korvane::lan::append_announcement_json(announcement, a);
    return {korvane::fuzz::for_reader(0, envelope), korvane::fuzz::for_reader(1, announcement)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes = korvane::fuzz::as_text(data + 1, size - 1);
    if (korvane::fuzz::pick_reader(data[0], 2) == 0) {
        const auto envelope = korvane::lan::read_session_datagram(bytes);
        if (!envelope) return 0;
        std::string again;
        korvane::lan::append_envelope_json(again, envelope->from, envelope->sequence, envelope->reading);
        if (!korvane::lan::read_session_datagram(again)) korvane::fuzz::fail("a message it read does not read back");
    } else {
        const auto announcement = korvane::lan::read_announcement(bytes, "own-id");
        if (!announcement) return 0;
        std::string again;
        korvane::lan::append_announcement_json(again, *announcement);
        if (!korvane::lan::read_announcement(again, "own-id")) korvane::fuzz::fail("an announcement does not read back");
    }
    return 0;
}
