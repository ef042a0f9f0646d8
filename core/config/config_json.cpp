#include "config/config_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include <fmt/format.h>

#include "base/json_depth.h"

namespace korvane {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The file nests three levels; anything far deeper is not a configuration of ours.
constexpr int k_max_config_depth = 32;

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

constexpr EnumName<LanMode> k_lan_modes[] = {{LanMode::Off, "Off"},
                                             {LanMode::Share, "Share"},
                                             {LanMode::OnAir, "OnAir"},
                                             {LanMode::Watch, "Watch"},
                                             {LanMode::Both, "Both"}};
constexpr EnumName<Language> k_languages[] = {{Language::English, "English"},
                                              {Language::Russian, "Russian"}};
constexpr EnumName<TempUnit> k_temp_units[] = {{TempUnit::Celsius, "Celsius"},
                                               {TempUnit::Fahrenheit, "Fahrenheit"}};
constexpr EnumName<PressureUnit> k_pressure_units[] = {
    {PressureUnit::Psi, "Psi"}, {PressureUnit::Bar, "Bar"}, {PressureUnit::Kpa, "Kpa"}};

template <typename E, std::size_t N>
std::string_view name_of(const EnumName<E> (&table)[N], E value) {
    for (const auto& row : table)
        if (row.value == value) return row.name;
    return table[0].name;
}

// A float as the shortest decimal that reads back to the same f32, so 0.1f is written "0.1".
double stored_float(float value) {
    if (!std::isfinite(value)) return std::numeric_limits<double>::quiet_NaN();
    char buffer[32];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = 0;
    std::from_chars(buffer, res.ptr, out);
    return out;
}

OrderedJson float_value(float value) {
    if (!std::isfinite(value)) return nullptr;
    return stored_float(value);
}

// Saturates: a double beyond the f32 range would be undefined behaviour to convert.
float to_float(double d) {
    constexpr double max = std::numeric_limits<float>::max();
    if (d > max) return std::numeric_limits<float>::max();
    if (d < -max) return -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

// Reads the known keys of one object; the first wrong type makes the whole text invalid.
class Reader {
public:
    Reader(const Json& object, std::string section, bool& complete)
        : object_(object), section_(std::move(section)), complete_(complete) {}

    std::optional<std::string> error;

    void number(const char* key, float& out) {
        const Json* v = find(key);
        if (v == nullptr) return;
        if (v->is_null()) {  // how a non-finite value is written
            out = std::numeric_limits<float>::quiet_NaN();
        } else if (v->is_number()) {
            out = to_float(v->get<double>());
        } else {
            fail(key, "a number");
        }
    }

    void count(const char* key, std::uint64_t& out) {
        const Json* v = find(key);
        if (v == nullptr) return;
        if (v->is_number_unsigned()) {
            out = v->get<std::uint64_t>();
        } else if (v->is_number_integer()) {
            out = 0;  // negative: the clamp raises it to the range's floor
        } else if (v->is_number_float()) {
            const double d = v->get<double>();
            out = d <= 0 ? 0
                  : d >= 18446744073709551615.0 ? std::numeric_limits<std::uint64_t>::max()
                                                 : static_cast<std::uint64_t>(d);
        } else {
            fail(key, "a whole number");
        }
    }

    void integer(const char* key, std::int64_t& out) {
        const Json* v = find(key);
        if (v == nullptr) return;
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            out = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                      ? std::numeric_limits<std::int64_t>::max()
                      : static_cast<std::int64_t>(u);
        } else if (v->is_number_integer()) {
            out = v->get<std::int64_t>();
        } else {
            fail(key, "a whole number");
        }
    }

    void flag(const char* key, bool& out) {
        const Json* v = find(key);
        if (v == nullptr) return;
        if (v->is_boolean()) out = v->get<bool>();
        else fail(key, "true or false");
    }

    void text(const char* key, std::string& out) {
        const Json* v = find(key);
        if (v == nullptr) return;
        if (v->is_string()) out = v->get<std::string>();
        else fail(key, "a text");
    }

    template <typename E, std::size_t N>
    void name(const char* key, const EnumName<E> (&table)[N], E& out) {
        const Json* v = find(key);
        if (v == nullptr) return;
        if (!v->is_string()) return fail(key, "a name");
        const auto& s = v->get_ref<const std::string&>();
        for (const auto& row : table) {
            if (row.name == s) {
                out = row.value;
                return;
            }
        }
        fail(key, "one of the known names");
    }

    // The object of a section, or none when it is missing (its defaults then stand).
    const Json* section(const char* key) {
        const Json* v = find(key);
        if (v == nullptr) return nullptr;
        if (!v->is_object()) {
            fail(key, "an object");
            return nullptr;
        }
        return v;
    }

private:
    const Json* find(const char* key) {
        if (error) return nullptr;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            complete_ = false;
            return nullptr;
        }
        return &*it;
    }

    void fail(const char* key, std::string_view expected) {
        if (!error) error = fmt::format("{}{} is not {}", section_, key, expected);
    }

    const Json& object_;
    std::string section_;
    bool& complete_;
};

void read_alerts(const Json& j, AlertsConfig& a, bool& complete, std::optional<std::string>& error) {
    Reader r(j, "alerts.", complete);
    r.number("tyre_pressure_min", a.tyre_pressure_min);
    r.number("tyre_pressure_max", a.tyre_pressure_max);
    r.number("tyre_temp_min", a.tyre_temp_min);
    r.number("tyre_temp_max", a.tyre_temp_max);
    r.number("brake_temp_max", a.brake_temp_max);
    r.number("fuel_warning_laps", a.fuel_warning_laps);
    r.number("wear_warning", a.wear_warning);
    r.number("wear_critical", a.wear_critical);
    if (r.error) error = r.error;
}

void read_overlay(const Json& j, OverlayConfig& o, bool& complete, std::optional<std::string>& error) {
    Reader r(j, "overlay.", complete);
    r.text("broadcast_to", o.broadcast_to);
    r.text("broadcast_name", o.broadcast_name);
    r.flag("broadcast_enabled", o.broadcast_enabled);
    r.number("broadcast_hz", o.broadcast_hz);
    r.text("receive_from", o.receive_from);
    r.flag("receive_enabled", o.receive_enabled);
    r.flag("show_telemetry", o.show_telemetry);
    r.flag("show_engineer", o.show_engineer);
    r.flag("show_session", o.show_session);
    r.flag("show_timing", o.show_timing);
    r.flag("show_fuel", o.show_fuel);
    if (r.error) error = r.error;
}

void read_lan(const Json& j, LanConfig& l, bool& complete, std::optional<std::string>& error) {
    Reader r(j, "lan.", complete);
    r.name("mode", k_lan_modes, l.mode);
    r.number("share_hz", l.share_hz);
    r.flag("only_on_track", l.only_on_track);
    r.number("quiet_after_s", l.quiet_after_s);
    r.flag("announce", l.announce);
    if (r.error) error = r.error;
}

}  // namespace

std::string_view lan_mode_name(LanMode mode) { return name_of(k_lan_modes, mode); }
std::string_view language_name(Language language) { return name_of(k_languages, language); }
std::string_view temp_unit_name(TempUnit unit) { return name_of(k_temp_units, unit); }
std::string_view pressure_unit_name(PressureUnit unit) { return name_of(k_pressure_units, unit); }

nlohmann::ordered_json config_to_json(const AppConfig& c) {
    OrderedJson j;
    j["config_version"] = c.config_version;
    j["language"] = language_name(c.language);
    j["temp_unit"] = temp_unit_name(c.temp_unit);
    j["pressure_unit"] = pressure_unit_name(c.pressure_unit);
    j["target_tyre_pressure"] = float_value(c.target_tyre_pressure);
    j["target_hot_pressure_front"] = float_value(c.target_hot_pressure_front);
    j["target_hot_pressure_rear"] = float_value(c.target_hot_pressure_rear);
    j["fuel_safety_margin"] = float_value(c.fuel_safety_margin);
    j["update_rate"] = c.update_rate;
    j["history_size"] = c.history_size;
    j["game"] = c.game;
    j["setup_cloud_base"] = c.setup_cloud_base;
    j["site_address"] = c.site_address;

    OrderedJson& a = j["alerts"];
    a["tyre_pressure_min"] = float_value(c.alerts.tyre_pressure_min);
    a["tyre_pressure_max"] = float_value(c.alerts.tyre_pressure_max);
    a["tyre_temp_min"] = float_value(c.alerts.tyre_temp_min);
    a["tyre_temp_max"] = float_value(c.alerts.tyre_temp_max);
    a["brake_temp_max"] = float_value(c.alerts.brake_temp_max);
    a["fuel_warning_laps"] = float_value(c.alerts.fuel_warning_laps);
    a["wear_warning"] = float_value(c.alerts.wear_warning);
    a["wear_critical"] = float_value(c.alerts.wear_critical);

    OrderedJson& o = j["overlay"];
    o["broadcast_to"] = c.overlay.broadcast_to;
    o["broadcast_name"] = c.overlay.broadcast_name;
    o["broadcast_enabled"] = c.overlay.broadcast_enabled;
    o["broadcast_hz"] = float_value(c.overlay.broadcast_hz);
    o["receive_from"] = c.overlay.receive_from;
    o["receive_enabled"] = c.overlay.receive_enabled;
    o["show_telemetry"] = c.overlay.show_telemetry;
    o["show_engineer"] = c.overlay.show_engineer;
    o["show_session"] = c.overlay.show_session;
    o["show_timing"] = c.overlay.show_timing;
    o["show_fuel"] = c.overlay.show_fuel;

    OrderedJson& l = j["lan"];
    l["mode"] = lan_mode_name(c.lan.mode);
    l["share_hz"] = float_value(c.lan.share_hz);
    l["only_on_track"] = c.lan.only_on_track;
    l["quiet_after_s"] = float_value(c.lan.quiet_after_s);
    l["announce"] = c.lan.announce;
    return j;
}

std::string config_to_text(const AppConfig& config) {
    // Texts typed by the user or taken from a game may hold bytes that are not UTF-8.
    return config_to_json(config).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::expected<ParsedConfig, std::string> config_from_text(std::string_view text) {
    auto parsed = parse_json_within_depth(text, k_max_config_depth);
    if (!parsed) return std::unexpected(std::string(parsed.error() == JsonFault::TooDeep ? "nested too deep" : "not JSON"));
    const Json& j = *parsed;
    if (!j.is_object()) return std::unexpected(std::string("not a JSON object"));

    ParsedConfig out;
    AppConfig& c = out.config;
    bool& complete = out.complete;
    std::optional<std::string> error;
    {
        Reader r(j, "", complete);
        // A file without a version predates versioning: it is brought forward from 0.
        c.config_version = 0;
        r.integer("config_version", c.config_version);
        r.name("language", k_languages, c.language);
        r.name("temp_unit", k_temp_units, c.temp_unit);
        r.name("pressure_unit", k_pressure_units, c.pressure_unit);
        r.number("target_tyre_pressure", c.target_tyre_pressure);
        r.number("target_hot_pressure_front", c.target_hot_pressure_front);
        r.number("target_hot_pressure_rear", c.target_hot_pressure_rear);
        r.number("fuel_safety_margin", c.fuel_safety_margin);
        r.count("update_rate", c.update_rate);
        r.count("history_size", c.history_size);
        r.text("game", c.game);
        r.text("setup_cloud_base", c.setup_cloud_base);
        r.text("site_address", c.site_address);
        const Json* alerts = r.section("alerts");
        const Json* overlay = r.section("overlay");
        const Json* lan = r.section("lan");
        if (r.error) return std::unexpected(*r.error);
        if (alerts) read_alerts(*alerts, c.alerts, complete, error);
        if (!error && overlay) read_overlay(*overlay, c.overlay, complete, error);
        if (!error && lan) read_lan(*lan, c.lan, complete, error);
    }
    if (error) return std::unexpected(*error);
    return out;
}

}  // namespace korvane
