#include "records/logbook.h"

#include <cstdio>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/backup_file.h"
#include "storage/folders.h"
#include "telemetry/json_cursor.h"
#include "telemetry/json_text.h"
#include "telemetry/json_writer.h"

namespace korvane {

std::atomic<std::uint64_t> logbook_generation{0};

namespace {

constexpr std::size_t k_key_max_bytes = 1024;
constexpr std::size_t k_line_max_bytes = 16 * 1024;

bool read_against(JsonCursor& c, Notes& notes) {
    if (c.peek() != '{') return c.fail("\"against\" is not an object");
    c.begin_object();
    std::string key;
    while (c.next_member(key, k_key_max_bytes)) {
        if (c.peek() != '"') return c.fail("a line is not text");
        std::string line;
        if (!c.read_string(line, k_line_max_bytes, "line")) return false;
        if (!notes.against.emplace(key, std::move(line)).second) return c.fail("a session is given twice");
    }
    return !c.failed();
}

bool read_notes_object(JsonCursor& c, Notes& notes) {
    if (c.peek() != '{') return c.fail("expected an object");
    c.begin_object();
    bool seen = false;
    std::string key;
    while (c.next_member(key)) {
        if (key == "against") {
            if (seen) return c.fail("\"against\" given twice");
            seen = true;
            if (!read_against(c, notes)) return false;
        } else if (!c.skip_value()) {
            return false;
        }
    }
    if (c.failed()) return false;
    return seen || c.fail("\"against\" is missing");
}

}  // namespace

std::filesystem::path logbook_path() {
    const std::filesystem::path laps = saved_laps_folder();
    if (!laps.has_parent_path()) return "logbook.json";
    return laps.parent_path() / "logbook.json";
}

std::string session_key(const PastSession& session) {
    const std::filesystem::path last = session.folder.filename();
    if (last.empty()) return session.started;
    // Bytes the path holds are kept; text that is not UTF-8 is not ours to show or store.
    std::string text = last.string();
    if (!is_valid_utf8(text)) return session.started;
    return text;
}

std::optional<Notes> parse_logbook(std::string_view text) {
    if (!is_valid_utf8(text)) return std::nullopt;
    JsonCursor c(text);
    Notes notes;
    if (c.peek() == '[') {
        c.begin_array();
        if (!c.next_item() || !read_notes_object(c, notes)) return std::nullopt;
        if (c.next_item() || c.failed()) return std::nullopt;
    } else if (!read_notes_object(c, notes)) {
        return std::nullopt;
    }
    if (!c.finish()) return std::nullopt;
    return notes;
}

std::string logbook_json(const Notes& notes) {
    std::string out;
    JsonWriter json(out, 2);
    json.begin_object();
    json.key("against");
    json.begin_object();
    for (const auto& [key, line] : notes.against) {
        json.key(key);
        json.value(std::string_view(line));
    }
    json.end_object();
    json.end_object();
    return out;
}

Notes read_logbook(const std::filesystem::path& path) {
    auto text = read_file_bounded(path, k_logbook_max_bytes);
    if (!text) return {};
    return parse_logbook(*text).value_or(Notes{});
}

std::expected<void, std::string> write_logbook(const Notes& notes, const std::filesystem::path& path) {
    logbook_generation.fetch_add(1);
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!ec && std::filesystem::is_regular_file(status)) {
        auto text = read_file_bounded(path, k_logbook_max_bytes);
        if (!text || !parse_logbook(*text)) {
            // Nothing is lost to a bad file: it is kept aside before the new one takes its place.
            auto bak = keep_as_backup(path);
            if (!bak) return std::unexpected("the unreadable logbook.json could not be kept aside: " + bak.error());
            std::fprintf(stderr, "logbook.json could not be read; it is kept as %s\n", bak->filename().string().c_str());
        }
    }
    return write_file_atomically(path, logbook_json(notes));
}

std::expected<void, std::string> write_logbook(const Notes& notes) { return write_logbook(notes, logbook_path()); }

bool is_blank_line(std::string_view line) {
    return line.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

}  // namespace korvane
