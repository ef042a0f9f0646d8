#include "telemetry/lap_json.h"

#include <fmt/format.h>

#include "telemetry/json_cursor.h"
#include "telemetry/record_json.h"

namespace korvane {

namespace {

// Everything of a lap file but its samples: some forty figures and two names, each name at
// most 1 KiB (the reader's limit) even were every byte escaped six-fold.
constexpr std::size_t k_lap_head_bytes = 64 * 1024;

// The longest text the writer gives each value of a sample. A float keeps at most nine
// significant digits and is written in plain notation below 1e16, so "-1000000000000000.0"
// is the widest; then INT32_MIN, UINT32_MAX and "false".
struct WidestText {
    std::size_t operator()(const float&) const { return 19; }
    std::size_t operator()(const std::int32_t&) const { return 11; }
    std::size_t operator()(const std::uint32_t&) const { return 10; }
    std::size_t operator()(const bool&) const { return 5; }

    template <class T, std::size_t N>
    std::size_t operator()(const std::array<T, N>& values) const {
        std::size_t n = 1;  // "[", then each value with its "," or the closing "]"
        for (const T& v : values) n += (*this)(v) + 1;
        return n;
    }

    // Samples are written in the array form: their values in field order.
    template <JsonRecord R>
    std::size_t operator()(const R& record) const {
        std::size_t n = 1;
        RecordFields<R>::visit(record, [&](std::string_view, const auto& member) { n += (*this)(member) + 1; });
        return n;
    }
};

}  // namespace

std::size_t widest_sample_line() {
    // Four spaces of indent before it, a comma and a line end after it.
    static const std::size_t width = 4 + WidestText{}(TelemetryPoint{}) + 2;
    return width;
}

std::size_t lap_file_max_bytes() { return k_lap_head_bytes + k_max_lap_trace * widest_sample_line(); }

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
    if (bytes.size() > lap_file_max_bytes())
        return std::unexpected(fmt::format("{} bytes is more than any lap file holds", bytes.size()));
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
