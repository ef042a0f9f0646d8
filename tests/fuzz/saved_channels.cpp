// Saved channels: the list the studio keeps, and a channels file a user or a pack brings.
// Read or refused with a line; each formula that is kept compiles or is passed over.

#include "fuzz/support/fuzz_target.h"
#include "kvl/compile.h"
#include "modules/saved_channels.h"
#include "studio/ready_made.h"

std::vector<std::string> korvane::fuzz::seeds() {
    const std::vector<korvane::Saved> saved{{"Grip", "%", "abs(slip) * 2"}, {"Load", "", "best(speed) - speed"}};
    const std::string list = korvane::records::saved_channels_json(saved).dump(2);
    return {korvane::fuzz::for_reader(0, list), korvane::fuzz::for_reader(1, list)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    const auto channels = korvane::fuzz::pick_reader(data[0], 2) == 0 ? korvane::read_saved_channels(text)
                                                                      : korvane::studio::read_channels_file(text);
    if (channels) static_cast<void>(korvane::kvl::usable_saved_channels(*channels));
    return 0;
}
