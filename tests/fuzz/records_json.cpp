// records.json and logbook.json in the data folder, as another copy or a hand edit left them.
// Read or set aside; what reads writes back to text that reads the same.

#include "fuzz/support/fuzz_target.h"
#include "records/logbook.h"
#include "records/records_store.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::RecordMap records;
    const korvane::TrackRecord monza{"ks_ferrari_488_gt3", "monza", "", 107'345, "Ana", "2026-03-01", "lap"};
    records.emplace(korvane::record_key(monza), monza);
    korvane::Notes notes;
    notes.against["2026-03-01_monza"] = "Brakes faded late in the stint.";
    return {korvane::fuzz::for_reader(0, korvane::records_json(records)),
            korvane::fuzz::for_reader(1, korvane::logbook_json(notes))};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    if (korvane::fuzz::pick_reader(data[0], 2) == 0) {
        const korvane::RecordsFile file = korvane::parse_records_text(text);
        if (!file.usable) return 0;
        const korvane::RecordsFile again = korvane::parse_records_text(korvane::records_json(file.records));
        if (!again.usable || again.records != file.records) korvane::fuzz::fail("records it read do not read back");
    } else {
        korvane::fuzz::expect_reads_back(text, korvane::parse_logbook, korvane::logbook_json,
                                         "a logbook it read does not read back");
    }
    return 0;
}
