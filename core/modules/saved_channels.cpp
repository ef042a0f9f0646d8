#include "modules/saved_channels.h"

#include "modules/record_reader.h"

namespace korvane {

namespace records {

std::vector<Saved> saved_channels_from(const Json& value, std::string_view field) {
    if (!value.is_array()) fail("invalid type for `" + std::string(field) + "`: expected a list of channels");
    std::vector<Saved> out;
    out.reserve(value.size());
    for (const Json& item : value) {
        const Fields f(item, {"name", "unit", "formula"});
        out.push_back({as_text(f.required(0), "name"), as_text(f.required(1), "unit"),
                       as_text(f.required(2), "formula")});
    }
    return out;
}

nlohmann::ordered_json saved_channels_json(const std::vector<Saved>& channels) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Saved& s : channels) {
        nlohmann::ordered_json c;
        c["name"] = s.name;
        c["unit"] = s.unit;
        c["formula"] = s.formula;
        list.push_back(std::move(c));
    }
    return list;
}

}  // namespace records

std::expected<std::vector<Saved>, std::string> read_saved_channels(std::string_view text) {
    return records::read_record<std::vector<Saved>>(
        text, [](const records::Json& v) { return records::saved_channels_from(v, "channels"); });
}

}  // namespace korvane
