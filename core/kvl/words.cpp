#include "kvl/words.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "kvl/unicode.h"

namespace korvane::kvl {
namespace {

// clang-format off
constexpr std::array<ChannelWord, channel_count> channels{{
    {"distance", "0-1", "How far round the lap, nought at the line.", "THE LAP", [](const Sample& s) { return s.distance; }},
    {"time", "s", "Seconds since the lap started.", "THE LAP", [](const Sample& s) { return static_cast<float>(s.time_ms) / 1000.0f; }},
    {"x", "m", "Position across the map.", "THE LAP", [](const Sample& s) { return s.x; }},
    {"y", "m", "Position along the map.", "THE LAP", [](const Sample& s) { return s.y; }},
    {"speed", "km/h", "Road speed.", "THE CAR", [](const Sample& s) { return s.speed; }},
    {"gear", "", "Gear. Neutral is nought, reverse is negative.", "THE CAR", [](const Sample& s) { return static_cast<float>(s.gear); }},
    {"rpm", "rpm", "Engine speed.", "THE CAR", [](const Sample& s) { return static_cast<float>(s.rpms); }},
    {"fuel", "L", "Fuel in the tank.", "THE CAR", [](const Sample& s) { return s.detail.fuel; }},
    {"brake_bias", "%", "How much of the braking is at the front.", "THE CAR", [](const Sample& s) { return s.detail.brake_bias; }},
    {"throttle", "0-1", "Throttle pedal, nought to one.", "WHAT YOU ARE DOING", [](const Sample& s) { return s.gas; }},
    {"brake", "0-1", "Brake pedal, nought to one.", "WHAT YOU ARE DOING", [](const Sample& s) { return s.brake; }},
    {"steer", "-1..1", "Steering, negative to the left.", "WHAT YOU ARE DOING", [](const Sample& s) { return s.steer; }},
    {"clutch", "0-1", "Clutch pedal.", "WHAT YOU ARE DOING", [](const Sample& s) { return s.detail.clutch; }},
    {"lat_g", "g", "Cornering load. Positive to one side.", "FORCES", [](const Sample& s) { return s.lat_g; }},
    {"lon_g", "g", "Braking and acceleration. Negative under brakes.", "FORCES", [](const Sample& s) { return s.lon_g; }},
    {"vertical_g", "g", "Up and down: kerbs, crests, compressions.", "FORCES", [](const Sample& s) { return s.detail.vertical_g; }},
    {"slip", "", "How much the tyres are sliding, all four averaged.", "TYRES", [](const Sample& s) { return s.slip_avg; }},
    {"tyre_temp_fl", "°C", "Tyre core temperature, front left.", "TYRES", [](const Sample& s) { return s.detail.tyre_core_temp_c[0]; }},
    {"tyre_temp_fr", "°C", "Tyre core temperature, front right.", "TYRES", [](const Sample& s) { return s.detail.tyre_core_temp_c[1]; }},
    {"tyre_temp_rl", "°C", "Tyre core temperature, rear left.", "TYRES", [](const Sample& s) { return s.detail.tyre_core_temp_c[2]; }},
    {"tyre_temp_rr", "°C", "Tyre core temperature, rear right.", "TYRES", [](const Sample& s) { return s.detail.tyre_core_temp_c[3]; }},
    {"tyre_inner_fl", "°C", "Tread temperature at the inner edge, front left.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_inner_c[0]; }},
    {"tyre_inner_fr", "°C", "Tread temperature at the inner edge, front right.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_inner_c[1]; }},
    {"tyre_inner_rl", "°C", "Tread temperature at the inner edge, rear left.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_inner_c[2]; }},
    {"tyre_inner_rr", "°C", "Tread temperature at the inner edge, rear right.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_inner_c[3]; }},
    {"tyre_middle_fl", "°C", "Tread temperature across the middle, front left.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_middle_c[0]; }},
    {"tyre_middle_fr", "°C", "Tread temperature across the middle, front right.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_middle_c[1]; }},
    {"tyre_middle_rl", "°C", "Tread temperature across the middle, rear left.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_middle_c[2]; }},
    {"tyre_middle_rr", "°C", "Tread temperature across the middle, rear right.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_middle_c[3]; }},
    {"tyre_outer_fl", "°C", "Tread temperature at the outer edge, front left.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_outer_c[0]; }},
    {"tyre_outer_fr", "°C", "Tread temperature at the outer edge, front right.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_outer_c[1]; }},
    {"tyre_outer_rl", "°C", "Tread temperature at the outer edge, rear left.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_outer_c[2]; }},
    {"tyre_outer_rr", "°C", "Tread temperature at the outer edge, rear right.", "TYRES", [](const Sample& s) { return s.detail.tyre_temp_outer_c[3]; }},
    {"pressure_fl", "psi", "Tyre pressure, front left.", "TYRES", [](const Sample& s) { return s.detail.tyre_pressure_psi[0]; }},
    {"pressure_fr", "psi", "Tyre pressure, front right.", "TYRES", [](const Sample& s) { return s.detail.tyre_pressure_psi[1]; }},
    {"pressure_rl", "psi", "Tyre pressure, rear left.", "TYRES", [](const Sample& s) { return s.detail.tyre_pressure_psi[2]; }},
    {"pressure_rr", "psi", "Tyre pressure, rear right.", "TYRES", [](const Sample& s) { return s.detail.tyre_pressure_psi[3]; }},
    {"wear_fl", "%", "How much tread is left, front left. 100 is new.", "TYRES", [](const Sample& s) { return s.detail.tyre_wear[0]; }},
    {"wear_fr", "%", "How much tread is left, front right. 100 is new.", "TYRES", [](const Sample& s) { return s.detail.tyre_wear[1]; }},
    {"wear_rl", "%", "How much tread is left, rear left. 100 is new.", "TYRES", [](const Sample& s) { return s.detail.tyre_wear[2]; }},
    {"wear_rr", "%", "How much tread is left, rear right. 100 is new.", "TYRES", [](const Sample& s) { return s.detail.tyre_wear[3]; }},
    {"grip_fl", "", "How much that tyre is sliding, front left.", "TYRES", [](const Sample& s) { return s.detail.wheel_slip[0]; }},
    {"grip_fr", "", "How much that tyre is sliding, front right.", "TYRES", [](const Sample& s) { return s.detail.wheel_slip[1]; }},
    {"grip_rl", "", "How much that tyre is sliding, rear left.", "TYRES", [](const Sample& s) { return s.detail.wheel_slip[2]; }},
    {"grip_rr", "", "How much that tyre is sliding, rear right.", "TYRES", [](const Sample& s) { return s.detail.wheel_slip[3]; }},
    {"brake_temp_fl", "°C", "Brake disc temperature, front left.", "BRAKES", [](const Sample& s) { return s.detail.brake_temp_c[0]; }},
    {"brake_temp_fr", "°C", "Brake disc temperature, front right.", "BRAKES", [](const Sample& s) { return s.detail.brake_temp_c[1]; }},
    {"brake_temp_rl", "°C", "Brake disc temperature, rear left.", "BRAKES", [](const Sample& s) { return s.detail.brake_temp_c[2]; }},
    {"brake_temp_rr", "°C", "Brake disc temperature, rear right.", "BRAKES", [](const Sample& s) { return s.detail.brake_temp_c[3]; }},
    {"brake_pad_fl", "mm", "Brake pad left, front left.", "BRAKES", [](const Sample& s) { return s.detail.brake_pad_mm[0]; }},
    {"brake_pad_fr", "mm", "Brake pad left, front right.", "BRAKES", [](const Sample& s) { return s.detail.brake_pad_mm[1]; }},
    {"brake_pad_rl", "mm", "Brake pad left, rear left.", "BRAKES", [](const Sample& s) { return s.detail.brake_pad_mm[2]; }},
    {"brake_pad_rr", "mm", "Brake pad left, rear right.", "BRAKES", [](const Sample& s) { return s.detail.brake_pad_mm[3]; }},
    {"ride_front", "mm", "Ride height at the front.", "SUSPENSION", [](const Sample& s) { return s.detail.ride_height_m[0] * 1000.0f; }},
    {"ride_rear", "mm", "Ride height at the rear.", "SUSPENSION", [](const Sample& s) { return s.detail.ride_height_m[1] * 1000.0f; }},
    {"load_fl", "N", "How hard that corner is being pressed into the road, front left.", "SUSPENSION", [](const Sample& s) { return s.detail.wheel_load[0]; }},
    {"load_fr", "N", "How hard that corner is being pressed into the road, front right.", "SUSPENSION", [](const Sample& s) { return s.detail.wheel_load[1]; }},
    {"load_rl", "N", "How hard that corner is being pressed into the road, rear left.", "SUSPENSION", [](const Sample& s) { return s.detail.wheel_load[2]; }},
    {"load_rr", "N", "How hard that corner is being pressed into the road, rear right.", "SUSPENSION", [](const Sample& s) { return s.detail.wheel_load[3]; }},
    {"travel_fl", "m", "How far the suspension has moved, front left.", "SUSPENSION", [](const Sample& s) { return s.detail.suspension_travel[0]; }},
    {"travel_fr", "m", "How far the suspension has moved, front right.", "SUSPENSION", [](const Sample& s) { return s.detail.suspension_travel[1]; }},
    {"travel_rl", "m", "How far the suspension has moved, rear left.", "SUSPENSION", [](const Sample& s) { return s.detail.suspension_travel[2]; }},
    {"travel_rr", "m", "How far the suspension has moved, rear right.", "SUSPENSION", [](const Sample& s) { return s.detail.suspension_travel[3]; }},
    {"camber_fl", "°", "Camber, front left. Negative leans the top of the tyre in.", "SUSPENSION", [](const Sample& s) { return s.detail.camber_rad[0] * 57.29578f; }},
    {"camber_fr", "°", "Camber, front right. Negative leans the top of the tyre in.", "SUSPENSION", [](const Sample& s) { return s.detail.camber_rad[1] * 57.29578f; }},
    {"camber_rl", "°", "Camber, rear left. Negative leans the top of the tyre in.", "SUSPENSION", [](const Sample& s) { return s.detail.camber_rad[2] * 57.29578f; }},
    {"camber_rr", "°", "Camber, rear right. Negative leans the top of the tyre in.", "SUSPENSION", [](const Sample& s) { return s.detail.camber_rad[3] * 57.29578f; }},
    {"tc", "0-1", "How hard traction control is working.", "AIDS", [](const Sample& s) { return s.detail.tc; }},
    {"abs", "0-1", "How hard the anti-lock is working.", "AIDS", [](const Sample& s) { return s.detail.abs; }},
    {"ffb", "0-1", "Force feedback on the wheel.", "AIDS", [](const Sample& s) { return s.detail.ffb; }},
    {"air_temp", "°C", "Air temperature.", "CONDITIONS", [](const Sample& s) { return s.detail.air_temp_c; }},
    {"road_temp", "°C", "Road temperature.", "CONDITIONS", [](const Sample& s) { return s.detail.road_temp_c; }},
}};
// clang-format on

constexpr std::array<FunctionWord, function_count> functions{{
    {21, "abs", "Drop the sign.", 1},
    {22, "sqrt", "Square root.", 1},
    {23, "sin", "Sine of an angle in degrees.", 1},
    {24, "cos", "Cosine of an angle in degrees.", 1},
    {25, "tan", "Tangent of an angle in degrees.", 1},
    {26, "asin", "The angle, in degrees, whose sine this is.", 1},
    {27, "acos", "The angle, in degrees, whose cosine this is.", 1},
    {28, "atan", "The angle, in degrees, whose tangent this is.", 1},
    {29, "atan2", "The direction of (x across, y along), -180 to 180 degrees.", 2},
    {30, "log", "Natural logarithm.", 1},
    {31, "log10", "Logarithm base ten.", 1},
    {32, "exp", "e raised to this.", 1},
    {33, "floor", "Down to the whole number below.", 1},
    {34, "ceil", "Up to the whole number above.", 1},
    {35, "round", "To the nearest whole number.", 1},
    {36, "sign", "-1, 0 or 1, by which way it points.", 1},
    {37, "min", "The smaller of the two.", 2},
    {38, "max", "The larger of the two.", 2},
    {39, "hypot", "The two as sides of a triangle: combined g.", 2},
    {40, "clamp", "Hold a value between a floor and a ceiling.", 3},
    {41, "lerp", "Blend from the first to the second, by 0 to 1.", 3},
    {lap_function_op, "highest", "The largest it got anywhere on the lap.", 1},
    {lap_function_op, "lowest", "The smallest it got anywhere on the lap.", 1},
    {lap_function_op, "average", "Its average over the whole lap.", 1},
    {lap_function_op, "best", "What it was here on your quickest lap. `speed - best(speed)` is the delta.", 1},
    {lap_function_op, "last", "What it was here on the lap you just finished.", 1},
}};

constexpr std::array<ActionWord, 4> actions{{
    {ActionCode::Print, "print", "Write a line under the row."},
    {ActionCode::Warn, "warn", "The same, in the warning colour."},
    {ActionCode::Alert, "alert", "The same, in the alarm colour."},
    {ActionCode::Title, "title", "Rename the tab this row is on."},
}};

constexpr std::array<std::string_view, 7> colour_names{"accent", "highlight", "good", "warning",
                                                       "alarm",  "text",      "dim"};

std::vector<BuiltinTab>& tab_list() {
    static std::vector<BuiltinTab> tabs;
    return tabs;
}

}  // namespace

std::span<const ChannelWord, channel_count> channel_words() { return channels; }

std::optional<std::uint32_t> find_channel(std::string_view name) {
    for (std::uint32_t i = 0; i < channels.size(); ++i) {
        if (channels[i].name == name) return i;
    }
    return std::nullopt;
}

std::span<const FunctionWord, function_count> function_words() { return functions; }

const FunctionWord* find_function(std::string_view name) {
    const auto it = std::ranges::find(functions, name, &FunctionWord::name);
    return it == functions.end() ? nullptr : &*it;
}

std::span<const ActionWord, 4> action_words() { return actions; }

const ActionWord* find_action(std::string_view name) {
    const auto it = std::ranges::find(actions, name, &ActionWord::name);
    return it == actions.end() ? nullptr : &*it;
}

std::span<const std::string_view, 7> colour_word_names() { return colour_names; }

std::optional<ColourWord> find_colour_word(std::string_view name) {
    for (std::size_t i = 0; i < colour_names.size(); ++i) {
        if (colour_names[i] == name) return static_cast<ColourWord>(i);
    }
    return std::nullopt;
}

std::expected<std::vector<SentencePiece>, std::string> parse_sentence(std::string_view text) {
    std::vector<SentencePiece> pieces;
    while (!text.empty()) {
        const auto open = text.find('{');
        if (open == std::string_view::npos) {
            pieces.push_back({false, std::string(text), 0});
            break;
        }
        if (open > 0) pieces.push_back({false, std::string(text.substr(0, open)), 0});
        const auto close = text.find('}', open + 1);
        if (close == std::string_view::npos) {
            return std::unexpected(std::string("a `{` in there never closes — every hole needs its `}`"));
        }
        const std::string_view inside = trim_unicode(text.substr(open + 1, close - open - 1));
        std::string_view formula = inside;
        std::uint8_t decimals = 2;
        const auto colon = inside.rfind(':');
        if (colon != std::string_view::npos) {
            const std::string_view digits = inside.substr(colon + 1);
            const bool all_digits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
            const bool spaced = colon > 0 && is_white_space(utf8_char_before(inside, colon).code);
            if (all_digits && !spaced) {
                formula = trim_unicode(inside.substr(0, colon));
                std::uint64_t value = 0;
                const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
                decimals = ec == std::errc{} ? static_cast<std::uint8_t>(std::min<std::uint64_t>(value, 6)) : 2;
            }
        }
        if (formula.empty()) return std::unexpected(std::string("there is an empty `{}` in there"));
        pieces.push_back({true, std::string(formula), decimals});
        text.remove_prefix(close + 1);
    }
    return pieces;
}

void set_builtin_tabs(std::vector<BuiltinTab> tabs) { tab_list() = std::move(tabs); }

const std::vector<BuiltinTab>& builtin_tabs() { return tab_list(); }

const std::vector<std::string>* find_builtin_tab(std::string_view title) {
    for (const BuiltinTab& tab : tab_list()) {
        if (tab.title == title) return &tab.sub_tabs;
    }
    return nullptr;
}

}  // namespace korvane::kvl
