#include "engineer/wheels.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engineer/engineer_text.h"
#include "engineer/unicode_text.h"

namespace korvane {

namespace {

bool is(const WheelList& wheels, std::initializer_list<int> expected) {
    if (wheels.size() != expected.size()) return false;
    std::size_t i = 0;
    for (int wheel : expected) {
        if (wheels[i++] != wheel) return false;
    }
    return true;
}

}  // namespace

WheelList wheel_list(std::initializer_list<int> wheels) {
    WheelList list;
    for (int wheel : wheels) list.push(wheel);
    return list;
}

namespace {

template <typename Better>
float extreme_of(const std::array<float, 4>& values, const WheelList& wheels, Better better) {
    float extreme = std::numeric_limits<float>::quiet_NaN();
    for (int wheel : wheels) {
        const float value = values[wheel];
        if (std::isnan(value)) continue;
        if (std::isnan(extreme) || better(value, extreme)) extreme = value;
    }
    return extreme;
}

}  // namespace

float lowest_of(const std::array<float, 4>& values, const WheelList& wheels) {
    return extreme_of(values, wheels, [](float a, float b) { return a < b; });
}

float highest_of(const std::array<float, 4>& values, const WheelList& wheels) {
    return extreme_of(values, wheels, [](float a, float b) { return a > b; });
}

float mean_of(const std::array<float, 4>& values, const WheelList& wheels) {
    if (wheels.empty()) return 0.0f;
    float sum = 0.0f;
    for (int wheel : wheels) sum += values[wheel];
    return sum / static_cast<float>(wheels.size());
}

std::string name_tyre_group(const WheelList& wheels, Language language) {
    if (wheels.empty()) return {};
    if (wheels.size() == 1) return std::string(k_wheel_codes[wheels[0]]);
    if (is(wheels, {0, 1})) return engineer_text("Fronts", language);
    if (is(wheels, {2, 3})) return engineer_text("Rears", language);
    if (is(wheels, {0, 2})) return engineer_text("Left side", language);
    if (is(wheels, {1, 3})) return engineer_text("Right side", language);
    if (is(wheels, {0, 1, 2, 3})) return engineer_text("All four", language);
    std::string joined;
    for (int wheel : wheels) {
        if (!joined.empty()) joined += '/';
        joined += k_wheel_codes[wheel];
    }
    return joined;
}

std::string tyre_group_in_sentence(const WheelList& wheels, Language language) {
    std::string name = name_tyre_group(wheels, language);
    if (!has_lower_case_letter(name)) return name;
    return lower_first_character(name);
}

std::string frames_share_text(std::uint32_t count, std::uint32_t lap_count, Language language) {
    const std::string frames = fmt::format("{}", count);
    if (lap_count == 0) return engineer_text_fill("{0} frames", language, {frames});
    const float share = static_cast<float>(count) / static_cast<float>(lap_count) * 100.0f;
    return engineer_text_fill("{0} frames of the lap ({1} %)", language,
                              {frames, fmt::format("{:.0f}", share)});
}

}  // namespace korvane
