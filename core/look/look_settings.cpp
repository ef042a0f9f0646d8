#include "look/look_settings.h"

#include <fmt/format.h>

#include "look/choice_names.h"
#include "modules/installed.h"
#include "modules/module_files.h"
#include "storage/atomic_file.h"
#include "storage/replace_file.h"

namespace korvane {

namespace look_detail {

bool flag_from(const records::Json& value, std::string_view field) {
    if (!value.is_boolean()) records::fail(fmt::format("invalid type for `{}`: expected true or false", field));
    return value.get<bool>();
}

}  // namespace look_detail

namespace {

using look_detail::choice_from;
using look_detail::choice_name;
using look_detail::flag_from;
using look_detail::Names;
using OrderedJson = nlohmann::ordered_json;

constexpr Names<LookScale, 4> k_scales{{"Compact", "Normal", "Large", "Huge"}};
constexpr Names<LookDensity, 3> k_densities{{"Tight", "Normal", "Roomy"}};
constexpr Names<LookCorners, 2> k_corners{{"Square", "Soft"}};
constexpr Names<LookEdges, 3> k_edges{{"Quiet", "Line", "Bold"}};
constexpr Names<LookLoudness, 3> k_loudness{{"Quiet", "Normal", "Loud"}};
constexpr Names<LookBehind, 4> k_behind{{"Nothing", "Paper", "Lap", "Both"}};
constexpr Names<LookGround, 3> k_grounds{{"Flat", "Normal", "Raised"}};
constexpr Names<LookBars, 2> k_bars{{"Solid", "Marked"}};
constexpr Names<LookReading, 3> k_readings{{"Same", "Larger", "Huge"}};
constexpr Names<LookContrast, 3> k_contrasts{{"Softer", "Normal", "Sharper"}};
constexpr Names<LookWarmth, 3> k_warmths{{"Cool", "Neutral", "Warm"}};
constexpr Names<LookHeadings, 2> k_headings{{"Loud", "Plain"}};

constexpr std::size_t k_fields = 16;
constexpr std::size_t k_required = 3;

Chosen chosen_from(const records::Json& value) {
    if (value.is_array() && value.size() < k_required) {
        records::fail(fmt::format("invalid length {}, expected an array of {} values", value.size(), k_fields));
    }
    const records::Fields f(value, {"palette", "scale", "density", "corners", "edges", "loudness", "backdrop",
                                    "mixed_face", "behind", "ground", "bars", "reading", "contrast", "warmth",
                                    "headings", "one_colour"});
    Chosen c;
    c.palette = records::as_text(f.required(0), "palette");
    c.scale = choice_from(f.required(1), k_scales, "scale");
    c.density = choice_from(f.required(2), k_densities, "density");
    if (const auto* v = f.optional(3)) c.corners = choice_from(*v, k_corners, "corners");
    if (const auto* v = f.optional(4)) c.edges = choice_from(*v, k_edges, "edges");
    if (const auto* v = f.optional(5)) c.loudness = choice_from(*v, k_loudness, "loudness");
    if (const auto* v = f.optional(6)) c.backdrop = flag_from(*v, "backdrop");
    if (const auto* v = f.optional(7)) c.mixed_face = flag_from(*v, "mixed_face");
    if (const auto* v = f.optional(8)) c.behind = choice_from(*v, k_behind, "behind");
    if (const auto* v = f.optional(9)) c.ground = choice_from(*v, k_grounds, "ground");
    if (const auto* v = f.optional(10)) c.bars = choice_from(*v, k_bars, "bars");
    if (const auto* v = f.optional(11)) c.reading = choice_from(*v, k_readings, "reading");
    if (const auto* v = f.optional(12)) c.contrast = choice_from(*v, k_contrasts, "contrast");
    if (const auto* v = f.optional(13)) c.warmth = choice_from(*v, k_warmths, "warmth");
    if (const auto* v = f.optional(14)) c.headings = choice_from(*v, k_headings, "headings");
    if (const auto* v = f.optional(15)) c.one_colour = flag_from(*v, "one_colour");
    return c;
}

OrderedJson chosen_json(const Chosen& c) {
    OrderedJson j;
    j["palette"] = c.palette;
    j["scale"] = choice_name(c.scale, k_scales);
    j["density"] = choice_name(c.density, k_densities);
    j["corners"] = choice_name(c.corners, k_corners);
    j["edges"] = choice_name(c.edges, k_edges);
    j["loudness"] = choice_name(c.loudness, k_loudness);
    j["backdrop"] = c.backdrop;
    j["mixed_face"] = c.mixed_face;
    j["behind"] = choice_name(c.behind, k_behind);
    j["ground"] = choice_name(c.ground, k_grounds);
    j["bars"] = choice_name(c.bars, k_bars);
    j["reading"] = choice_name(c.reading, k_readings);
    j["contrast"] = choice_name(c.contrast, k_contrasts);
    j["warmth"] = choice_name(c.warmth, k_warmths);
    j["headings"] = choice_name(c.headings, k_headings);
    j["one_colour"] = c.one_colour;
    return j;
}

}  // namespace

std::filesystem::path look_settings_path() { return data_folder_file("look.json"); }

std::expected<Chosen, std::string> read_look_settings(std::string_view text) {
    return records::read_record<Chosen>(text, chosen_from);
}

std::string look_settings_text(const Chosen& chosen) { return records::write_record(chosen_json(chosen)); }

std::string look_settings_compact(const Chosen& chosen) {
    return chosen_json(chosen).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

Chosen load_look_settings() {
    const auto text = read_file_bounded(look_settings_path(), k_look_file_limit);
    if (!text) return {};
    auto chosen = read_look_settings(*text);
    return chosen ? std::move(*chosen) : Chosen{};
}

Chosen chosen_look(const Installed& installed) {
    return module_enabled(installed, "look") ? load_look_settings() : Chosen{};
}

void save_look_settings(const Chosen& chosen) { replace_file(look_settings_path(), look_settings_text(chosen)); }

std::optional<LookFileCopy> copy_look_file() {
    const std::filesystem::path path = look_settings_path();
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return LookFileCopy{};
    auto text = read_file_bounded(path, k_look_file_limit);
    if (!text) return std::nullopt;
    return LookFileCopy{std::move(*text)};
}

std::expected<void, std::string> restore_look_file(const LookFileCopy& copy) {
    const std::filesystem::path path = look_settings_path();
    if (copy.bytes) return try_replace_file(path, *copy.bytes);
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) return std::unexpected(fmt::format("could not remove {}: {}", path.string(), error.message()));
    return {};
}

}  // namespace korvane
