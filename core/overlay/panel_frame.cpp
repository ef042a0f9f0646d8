#include "overlay/panel_frame.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text.h"

namespace korvane {

namespace {

// Where element `index` of the slot starts; npos when the slot has another type or
// fewer elements.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

std::size_t element_offset(PanelSlot slot, PanelType type, std::size_t index) {
    const auto& field = panel_field(slot);
    if (field.type != type || index >= field.count) return npos;
    return field.offset + index * field.width;
}

void put_word(std::array<std::byte, k_panel_frame_size>& bytes, std::size_t at,
              std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::byte>((word >> (8 * i)) & 0xffu);
}

std::uint32_t get_word(const std::array<std::byte, k_panel_frame_size>& bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
    return word;
}

}  // namespace

void PanelFrame::set_u32(PanelSlot slot, std::uint32_t value, std::size_t index) {
    const auto at = element_offset(slot, PanelType::U32, index);
    if (at != npos) put_word(bytes, at, value);
}

void PanelFrame::set_i32(PanelSlot slot, std::int32_t value, std::size_t index) {
    const auto at = element_offset(slot, PanelType::I32, index);
    if (at != npos) put_word(bytes, at, std::bit_cast<std::uint32_t>(value));
}

void PanelFrame::set_f32(PanelSlot slot, float value, std::size_t index) {
    const auto at = element_offset(slot, PanelType::F32, index);
    if (at != npos) put_word(bytes, at, std::bit_cast<std::uint32_t>(value));
}

void PanelFrame::set_text(PanelSlot slot, std::string_view text, std::size_t index) {
    const auto at = element_offset(slot, PanelType::Text, index);
    if (at == npos) return;
    const auto width = panel_field(slot).width;
    // A NUL inside the text would end it early on the reading side anyway.
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    // Cut on a character boundary where it stands: no copy of the text on every frame.
    const std::string_view kept = utf8_prefix(text, width - 1);
    std::memcpy(bytes.data() + at, kept.data(), kept.size());
    std::memset(bytes.data() + at + kept.size(), 0, width - kept.size());
}

std::uint32_t PanelFrame::u32(PanelSlot slot, std::size_t index) const {
    const auto at = element_offset(slot, PanelType::U32, index);
    return at == npos ? 0 : get_word(bytes, at);
}

std::int32_t PanelFrame::i32(PanelSlot slot, std::size_t index) const {
    const auto at = element_offset(slot, PanelType::I32, index);
    return at == npos ? 0 : std::bit_cast<std::int32_t>(get_word(bytes, at));
}

float PanelFrame::f32(PanelSlot slot, std::size_t index) const {
    const auto at = element_offset(slot, PanelType::F32, index);
    return at == npos ? 0.0f : std::bit_cast<float>(get_word(bytes, at));
}

std::string PanelFrame::text(PanelSlot slot, std::size_t index) const {
    const auto at = element_offset(slot, PanelType::Text, index);
    if (at == npos) return {};
    const auto* start = reinterpret_cast<const char*>(bytes.data() + at);
    const auto width = panel_field(slot).width;
    return std::string(start, strnlen(start, width));
}

}  // namespace korvane
