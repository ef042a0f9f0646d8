#include "records/records_store.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "platform/local_time.h"
#include "storage/atomic_file.h"
#include "storage/backup_file.h"
#include "storage/folders.h"
#include "telemetry/json_cursor.h"
#include "telemetry/json_text.h"
#include "telemetry/json_writer.h"
#include "telemetry/record_json.h"

namespace korvane {

namespace {

RecordsFile unusable(std::string error) {
    RecordsFile file;
    file.exists = true;
    file.usable = false;
    file.error = std::move(error);
    return file;
}

bool keepable(const TrackRecord& r) { return r.time_ms > 0 && !r.car_id.empty() && !r.track_name.empty(); }

// The on-disk record wins a tie, so a second writer never replaces an equal time.
void merge_disk_into(RecordMap& records, RecordMap&& on_disk) {
    for (auto& [key, stored] : on_disk) {
        auto it = records.find(key);
        if (it == records.end()) {
            records.emplace(key, std::move(stored));
        } else if (stored.time_ms <= it->second.time_ms) {
            it->second = std::move(stored);
        }
    }
}

}  // namespace

std::string record_key(std::string_view car_id, std::string_view track_name, std::string_view track_config) {
    std::string key;
    key.reserve(car_id.size() + track_name.size() + track_config.size() + 2);
    key.append(car_id).append("|").append(track_name).append("|").append(track_config);
    return key;
}

std::string record_key(const TrackRecord& r) { return record_key(r.car_id, r.track_name, r.track_config); }

RecordsStore open_records_store() { return open_records_store(data_folder() / "records.json"); }

RecordsStore open_records_store(std::filesystem::path records_path) {
    RecordsStore store;
    store.records_path = std::move(records_path);
    for (const auto& [key, ms] : builtin_reference_times()) store.references.emplace(std::string(key), ms);
    load_records(store);
    return store;
}

RecordsFile parse_records_text(std::string_view text) {
    if (!is_valid_utf8(text)) return unusable("the file is not UTF-8 text");
    JsonCursor cursor(text);
    RecordReadOptions options;
    options.array_form = true;
    options.text_max_bytes = 4096;
    // Every element takes bytes of the file, which the size cap already bounds.
    options.max_list_items = static_cast<std::size_t>(k_records_max_bytes);
    RecordReader reader(cursor, options);
    std::vector<TrackRecord> list;
    if (!reader.read(list) || !cursor.finish()) return unusable(cursor.error());
    RecordsFile file;
    file.exists = true;
    for (TrackRecord& r : list) {
        if (!keepable(r)) continue;
        std::string key = record_key(r);
        file.records.insert_or_assign(std::move(key), std::move(r));
    }
    return file;
}

RecordsFile read_records_file(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return {};
    if (std::filesystem::is_regular_file(status)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > k_records_max_bytes)
            return unusable(fmt::format("Record file too large: {} bytes (max 10MB)", size));
    }
    auto text = read_file_bounded(path, static_cast<std::size_t>(k_records_max_bytes));
    if (!text) return unusable(text.error());
    return parse_records_text(*text);
}

namespace {

void note_change(RecordsStore& store) {
    static std::atomic<std::uint64_t> revisions{0};
    store.revision = ++revisions;
}

}  // namespace

void load_records(RecordsStore& store) {
    RecordsFile file = read_records_file(store.records_path);
    if (!file.usable) return;
    store.records = std::move(file.records);
    note_change(store);
}

std::string records_json(const RecordMap& records) {
    // Sorted by key so that the file changes only where a record did.
    std::vector<const std::pair<const std::string, TrackRecord>*> sorted;
    sorted.reserve(records.size());
    for (const auto& entry : records) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string out;
    JsonWriter json(out, 2);
    RecordWriter writer(json);
    json.begin_array();
    for (const auto* entry : sorted) writer.write(entry->second);
    json.end_array();
    return out;
}

void save_records(RecordsStore& store) {
    const std::filesystem::path& path = store.records_path;
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return;
    }
    // A folder or a device in the file's place is not ours to move; the write would fail.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;
    RecordsFile on_disk = read_records_file(path);
    if (!on_disk.usable) {
        // Nothing is lost to a bad file: it is kept aside before the new one takes its place.
        auto bak = keep_as_backup(path);
        if (!bak) {
            std::fprintf(stderr, "records.json could not be read (%s) nor kept aside (%s); it is left as it is\n",
                         on_disk.error.c_str(), bak.error().c_str());
            return;
        }
        std::fprintf(stderr, "records.json could not be read (%s); it is kept as %s\n", on_disk.error.c_str(),
                     bak->filename().string().c_str());
    } else {
        merge_disk_into(store.records, std::move(on_disk.records));
        note_change(store);
    }
    (void)write_file_atomically(path, records_json(store.records));
}

void offer_lap_record(RecordsStore& store, const Reading& reading, bool demo) {
    if (demo || reading.session.last_lap_ms <= 0 || !reading.session.lap_is_valid) return;
    const Fixed& f = reading.fixed;
    if (reading.session.last_lap_ms < k_shortest_record_ms || f.car_model.empty() || f.track.empty()) return;
    std::string key = record_key(f.car_model, f.track, f.track_config);
    auto it = store.records.find(key);
    if (it != store.records.end() && it->second.time_ms <= reading.session.last_lap_ms) return;
    TrackRecord record{f.car_model,  f.track,         f.track_config, reading.session.last_lap_ms,
                       f.driver_name, today_date_text(), std::string(k_session_source)};
    store.records.insert_or_assign(std::move(key), std::move(record));
    note_change(store);
    save_records(store);
}

std::string today_date_text() { return platform::local_date_time_text().substr(0, 10); }

}  // namespace korvane
