#include "telemetry/strict_json.h"

#include <fmt/format.h>

#include "telemetry/json_cursor.h"

namespace korvane {

std::expected<nlohmann::json, std::string> parse_strict_json(std::string_view bytes,
                                                             const JsonLimits& limits) {
    if (bytes.size() > limits.max_bytes)
        return std::unexpected(fmt::format("more than {} bytes", limits.max_bytes));
    // Our cursor checks the form (and keys given twice), nlohmann builds the tree.
    JsonCursor cursor(bytes, limits.max_depth);
    if (!cursor.skip_value() || !cursor.finish()) return std::unexpected(cursor.error());
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        return std::unexpected(std::string(e.what()));
    }
}

std::string json_position_text(std::string_view bytes, std::size_t offset) {
    return JsonCursor(bytes).position_text(offset);
}

}  // namespace korvane
