#include "telemetry/reading_json.h"

#include <nlohmann/json.hpp>

#include "telemetry/json_cursor.h"
#include "telemetry/record_json.h"

namespace korvane {

namespace {

// A reading is a few kilobytes; anything far larger is not one.
constexpr std::size_t k_reading_max_bytes = 64 * 1024;

}  // namespace

void append_reading_json(std::string& out, const Reading& reading) {
    JsonWriter json(out);
    RecordWriter(json).write(reading);
}

std::string reading_to_json(const Reading& reading) {
    std::string out;
    out.reserve(4096);
    append_reading_json(out, reading);
    return out;
}

std::expected<Reading, std::string> reading_from_json(std::string_view bytes) {
    if (bytes.size() > k_reading_max_bytes)
        return std::unexpected(fmt::format("a reading of more than {} bytes", k_reading_max_bytes));
    JsonCursor cursor(bytes, 8);
    RecordReadOptions options;
    options.text_max_bytes = k_reading_text_max_bytes;
    RecordReader reader(cursor, options);
    Reading reading;
    if (!reader.read(reading) || !cursor.finish()) return std::unexpected(cursor.error());
    return reading;
}

std::expected<Reading, std::string> reading_from_json_value(const nlohmann::json& value) {
    // Through the text form, so one reader holds every rule.
    std::string text;
    try {
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return std::unexpected(std::string("not a reading: ") + e.what());
    }
    return reading_from_json(text);
}

}  // namespace korvane
