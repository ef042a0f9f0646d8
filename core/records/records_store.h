#pragma once

// The fastest lap kept for each car, track and layout (records.json in the data folder) and
// the built-in reference lap times. A plain value: each owner opens its own store and uses
// it from one thread only; the stores meet only in the file, which is replaced whole.
//
//   RecordsStore store = open_records_store();
//   offer_lap_record(store, reading, demo);          // keeps and saves a better lap
//   store.records.find(record_key("bmw_z4_gt3", "spa", ""));

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "telemetry/reading.h"
#include "telemetry/record_fields.h"

namespace korvane {

struct TrackRecord {
    std::string car_id;
    std::string track_name;
    std::string track_config;  // empty for a track with one layout
    std::int32_t time_ms = 0;
    std::string driver_name;
    std::string date;  // local "%Y-%m-%d"
    std::string source;

    bool operator==(const TrackRecord&) const = default;
};

template <>
struct RecordFields<TrackRecord> {
    static constexpr bool is_record = true;
    static constexpr std::string_view required_members[] = {"car_id",      "track_name", "track_config", "time_ms",
                                                            "driver_name", "date",       "source"};
    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("car_id", r.car_id);
        v("track_name", r.track_name);
        v("track_config", r.track_config);
        v("time_ms", r.time_ms);
        v("driver_name", r.driver_name);
        v("date", r.date);
        v("source", r.source);
    }
};

// A larger records.json is not read at all; one of exactly this size is.
inline constexpr std::uintmax_t k_records_max_bytes = 10'485'760;
// Laps shorter than this are not laps anyone drove.
inline constexpr std::int32_t k_shortest_record_ms = 10'000;
inline constexpr std::string_view k_session_source = "This session";

using RecordMap = std::unordered_map<std::string, TrackRecord>;

struct RecordsStore {
    std::filesystem::path records_path;
    RecordMap records;
    std::unordered_map<std::string, std::int32_t> references;
    // Changed by every function here that changes `records` to a value no store had before,
    // so a view can keep what it worked out from them until it changes.
    std::uint64_t revision = 0;
};

// car, track and layout joined by "|", nothing escaped; compared byte for byte.
std::string record_key(std::string_view car_id, std::string_view track_name, std::string_view track_config);
std::string record_key(const TrackRecord& record);

// The 48 built-in reference times, in their table's order.
const std::vector<std::pair<std::string_view, std::int32_t>>& builtin_reference_times();

// data_folder()/"records.json", or the given file; loaded at once. Never fails.
RecordsStore open_records_store();
RecordsStore open_records_store(std::filesystem::path records_path);

// Replaces `records` with the usable records of the file; a missing file gives none, a file
// that cannot be read leaves `records` as it was.
void load_records(RecordsStore& store);

// What a records file holds. `usable` is false for a file that exists but cannot be read
// (too large, not UTF-8, not an array of complete records, trailing text): `error` says why.
struct RecordsFile {
    bool exists = false;
    bool usable = true;
    RecordMap records;
    std::string error;
};
RecordsFile read_records_file(const std::filesystem::path& path);
// Records in the file's array form, parsed; a later element with the same key replaces an
// earlier one, and elements without a time, car or track are skipped.
RecordsFile parse_records_text(std::string_view text);
std::string records_json(const RecordMap& records);

// Keeps a valid, timed lap of at least 10 s that beats the record for its key, and saves.
// A demo lap is never kept.
void offer_lap_record(RecordsStore& store, const Reading& reading, bool demo);

// Writes every record, merged with what the file on disk holds now (per key the faster;
// a tie keeps the one on disk). A file on disk that cannot be read is first renamed to
// records.json.bak. Failures are silent beyond one line on standard error for the rename.
void save_records(RecordsStore& store);

// Today in local time as "%Y-%m-%d".
std::string today_date_text();

}  // namespace korvane
