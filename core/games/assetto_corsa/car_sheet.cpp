#include "games/assetto_corsa/car_sheet.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/json_depth.h"
#include "games/assetto_corsa/ini.h"
#include "games/assetto_corsa/track_files.h"
#include "games/file_bytes.h"
#include "games/western_text.h"
#include "games/wide_text.h"
#include "telemetry/json_text.h"

namespace korvane::games {

namespace {

// Some tools save these files as UTF-16 with a byte-order mark.
std::string to_utf8(std::string_view bytes) {
    const bool le = bytes.starts_with("\xFF\xFE");
    const bool be = bytes.starts_with("\xFE\xFF");
    if (!le && !be) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return western_text_as_utf8(bytes);
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return le ? (a | (b << 8)) : ((a << 8) | b);
    };
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        append_utf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

// Mends what hand-edited files often carry and a JSON parser refuses: raw control
// characters inside strings and a comma before a closing bracket.
std::string mend_json(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\' && i + 1 < text.size()) {
                out.push_back(c);
                out.push_back(text[++i]);
            } else if (c == '"') {
                in_string = false;
                out.push_back(c);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                out.push_back(' ');
            } else {
                out.push_back(c);
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
            out.push_back(c);
        } else if (c == ']' || c == '}') {
            std::size_t j = out.size();
            while (j > 0 && (out[j - 1] == ' ' || out[j - 1] == '\t' || out[j - 1] == '\r' || out[j - 1] == '\n')) --j;
            if (j > 0 && out[j - 1] == ',') out.erase(j - 1, 1);
            out.push_back(c);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<float> number_of(const nlohmann::json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= 3.0e38) return static_cast<float>(d);
        return std::nullopt;
    }
    if (v.is_string()) return parse_float(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::vector<std::array<float, 2>> curve_of(const nlohmann::json& sheet, const char* key) {
    std::vector<std::array<float, 2>> points;
    auto it = sheet.find(key);
    if (it == sheet.end() || !it->is_array()) return points;
    for (const auto& pair : *it) {
        if (points.size() >= k_max_curve_points) break;
        if (!pair.is_array() || pair.size() < 2) continue;
        auto rpm = number_of(pair[0]);
        auto value = number_of(pair[1]);
        if (rpm && value) points.push_back({*rpm, *value});
    }
    return points;
}

// The depth a car sheet can sensibly have; deeper nesting is refused while parsing.
constexpr int k_max_depth = 32;

}  // namespace

std::expected<CarSheet, std::string> parse_car_sheet(std::string_view bytes) {
    if (bytes.size() > k_max_car_sheet_bytes) return std::unexpected(std::string("ui_car.json is too large"));
    const std::string text = mend_json(to_utf8(bytes));
    auto parsed = parse_json_within_depth(text, k_max_depth, /*ignore_comments=*/true);
    if (!parsed) {
        return std::unexpected(std::string(parsed.error() == JsonFault::TooDeep ? "ui_car.json nests too deep"
                                                                                : "ui_car.json is not readable JSON"));
    }
    const nlohmann::json& sheet = *parsed;
    if (!sheet.is_object()) return std::unexpected(std::string("ui_car.json holds no car"));
    CarSheet out;
    if (auto it = sheet.find("name"); it != sheet.end() && it->is_string()) {
        out.name = it->get<std::string>();
    }
    out.torque_curve = curve_of(sheet, "torqueCurve");
    out.power_curve = curve_of(sheet, "powerCurve");
    return out;
}

std::optional<std::filesystem::path> car_folder(const std::filesystem::path& install, std::string_view car_id) {
    if (!is_plain_folder_id(car_id)) return std::nullopt;
    return install / "content" / "cars" / std::string(car_id);
}

std::expected<CarSheet, std::string> read_car_sheet(const std::filesystem::path& car_folder) {
    auto bytes = read_capped_file(car_folder / "ui" / "ui_car.json", k_max_car_sheet_bytes);
    if (!bytes) return std::unexpected(bytes.error());
    auto sheet = parse_car_sheet(*bytes);
    if (!sheet) return std::unexpected(fmt::format("{}: {}", car_folder.filename().string(), sheet.error()));
    return sheet;
}

}  // namespace korvane::games
