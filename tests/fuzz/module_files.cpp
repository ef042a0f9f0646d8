// What the site and the data folder hand the module screens: the catalogue, a pack, and
// modules.json and callout.json as another program may have left them. Read or refused with a
// line; a record that reads writes back to text that reads as the same record.

#include "fuzz/support/fuzz_target.h"
#include "modules/catalogue_refresh.h"
#include "modules/module_records.h"

std::vector<std::string> korvane::fuzz::seeds() {
    using korvane::fuzz::for_reader;
    korvane::Module wind;
    wind.id = "wind";
    wind.name = "Wind";
    wind.version = "0.1";
    wind.carried = korvane::Fetched{12, "https://korvane.app/modules/wind.zip"};
    wind.requires_ids = {"kvl"};
    korvane::Published published{"2026-01-02", {wind}};
    korvane::Pack pack{"tyres", "Tyres", "1", "Tyre channels", {{"Grip", "%", "abs(slip) * 2"}}};
    korvane::Installed installed{{"wind", "kvl"}, {"kvl"}};
    return {
        for_reader(0, korvane::catalogue_text(published)),
        for_reader(1, korvane::pack_text(pack)),
        for_reader(2, korvane::installed_text(installed)),
        for_reader(3, korvane::callout_text({korvane::CalloutWhen::Worth, korvane::CalloutMuch::Whole})),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    switch (korvane::fuzz::pick_reader(data[0], 4)) {
        case 0: {
            const auto catalogue = korvane::read_catalogue(text);
            if (catalogue) static_cast<void>(korvane::check_catalogue(*catalogue));
            korvane::fuzz::expect_reads_back(text, korvane::read_catalogue, korvane::catalogue_text,
                                              "a catalogue it read does not read back");
            break;
        }
        case 1:
            korvane::fuzz::expect_reads_back(text, korvane::read_pack, korvane::pack_text, "a pack it read does not read back");
            break;
        case 2:
            korvane::fuzz::expect_reads_back(text, korvane::read_installed_record, korvane::installed_text,
                                              "modules.json it read does not read back");
            break;
        case 3:
            korvane::fuzz::expect_reads_back(text, korvane::read_callout_record, korvane::callout_text,
                                                    "callout.json it read does not read back");
            break;
    }
    return 0;
}
