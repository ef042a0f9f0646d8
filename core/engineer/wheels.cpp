#include "engineer/wheels.h"

#include <fmt/format.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "i18n/translate.h"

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

bool has_lower_case_letter(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0 && u_hasBinaryProperty(c, UCHAR_LOWERCASE)) return true;
    }
    return false;
}

// The first character's full lower-case mapping, which may be longer than it.
std::string lower_first_character(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80) {
        std::string lowered = text;
        if (lowered[0] >= 'A' && lowered[0] <= 'Z')
            lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
        return lowered;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t end = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, end, length, c);
    if (c < 0) return text;
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", 0, &status);
    if (U_FAILURE(status)) return text;
    char lowered[32] = {};
    const auto written =
        ucasemap_utf8ToLower(map, lowered, sizeof lowered, text.data(), end, &status);
    ucasemap_close(map);
    if (U_FAILURE(status) || written < 0) return text;
    return std::string(lowered, static_cast<std::size_t>(written)) +
           text.substr(static_cast<std::size_t>(end));
}

}  // namespace

WheelList wheel_list(std::initializer_list<int> wheels) {
    WheelList list;
    for (int wheel : wheels) list.push(wheel);
    return list;
}

std::string name_tyre_group(const WheelList& wheels, Language language) {
    if (wheels.empty()) return {};
    if (wheels.size() == 1) return std::string(k_wheel_codes[wheels[0]]);
    if (is(wheels, {0, 1})) return translate("Fronts", language);
    if (is(wheels, {2, 3})) return translate("Rears", language);
    if (is(wheels, {0, 2})) return translate("Left side", language);
    if (is(wheels, {1, 3})) return translate("Right side", language);
    if (is(wheels, {0, 1, 2, 3})) return translate("All four", language);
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
    if (lap_count == 0) return translate_fill("{0} frames", language, {frames});
    const float share = static_cast<float>(count) / static_cast<float>(lap_count) * 100.0f;
    return translate_fill("{0} frames of the lap ({1} %)", language,
                          {frames, fmt::format("{:.0f}", share)});
}

}  // namespace korvane
