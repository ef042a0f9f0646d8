#include "telemetry/lap_json.h"

#include "telemetry/json_cursor.h"
#include "telemetry/record_json.h"

namespace korvane {

std::string lap_to_json(const LapData& lap) {
    std::string out;
    // The lap's figures are indented and keyed; each sample is one compact line of its
    // values in field order, so a long lap stays well inside the size a lap file may have.
    out.reserve(512 + lap.telemetry_trace.size() * 700);
    JsonWriter json(out, 2, 2);
    RecordWriter(json, true).write(lap);
    return out;
}

std::expected<LapData, std::string> lap_from_json(std::string_view bytes) {
    JsonCursor cursor(bytes, 16);
    RecordReadOptions options;
    options.array_form = true;
    options.text_max_bytes = 1024;
    RecordReader reader(cursor, options);
    LapData lap;
    if (!reader.read(lap) || !cursor.finish()) return std::unexpected(cursor.error());
    lap.from_file = true;
    return lap;
}

}  // namespace korvane
