#include "games/car_setup.h"

#include "telemetry/json_cursor.h"
#include "telemetry/record_json.h"

namespace korvane {

namespace {

RecordReadOptions setup_read_options() {
    RecordReadOptions options;
    // Notes may be long; the whole answer is capped by whoever fetched it.
    options.text_max_bytes = 1u << 20;
    return options;
}

template <class Out>
std::expected<Out, std::string> read_whole_text(std::string_view text) {
    JsonCursor cursor(text, 8);
    RecordReader reader(cursor, setup_read_options());
    Out out{};
    if (!reader.read(out) || !cursor.finish()) return std::unexpected(cursor.error());
    return out;
}

}  // namespace

CarSetup clone_car_setup(const CarSetup& setup) { return setup; }

std::expected<CarSetup, std::string> car_setup_from_json(std::string_view text) {
    return read_whole_text<CarSetup>(text);
}

std::expected<std::vector<CarSetup>, std::string> car_setups_from_json(std::string_view text) {
    return read_whole_text<std::vector<CarSetup>>(text);
}

}  // namespace korvane
