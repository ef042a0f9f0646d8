#pragma once

// A formula channel kept by name: the element of a pack's channel list and of the studio's
// channels.json.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane {

// One saved formula line: a channel of the user's own or of a pack.
struct Saved {
    std::string name;
    std::string unit;  // empty when the line has none
    std::string formula;

    bool operator==(const Saved&) const = default;
};

// A JSON array of channels, each an object or an array [name, unit, formula]; all fields
// are required and any error fails the whole list.
std::expected<std::vector<Saved>, std::string> read_saved_channels(std::string_view text);

namespace records {
// The list inside a record that is already parsed; throws RecordError.
std::vector<Saved> saved_channels_from(const nlohmann::json& value, std::string_view field);
nlohmann::ordered_json saved_channels_json(const std::vector<Saved>& channels);
}  // namespace records

}  // namespace korvane
