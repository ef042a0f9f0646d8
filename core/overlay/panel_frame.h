#pragma once

// One whole frame for the in-game panel, as the bytes that go into the mapping.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "overlay/panel_layout.h"

namespace korvane {

struct PanelFrame {
    std::array<std::byte, k_panel_frame_size> bytes{};

    // A slot of the wrong type or an index past the field's count is a programming
    // error: it is ignored, and answers 0 or "" when read.
    void set_u32(PanelSlot slot, std::uint32_t value, std::size_t index = 0);
    void set_i32(PanelSlot slot, std::int32_t value, std::size_t index = 0);
    void set_f32(PanelSlot slot, float value, std::size_t index = 0);
    // Cut to the field's width less the closing NUL, on a UTF-8 character boundary.
    void set_text(PanelSlot slot, std::string_view text, std::size_t index = 0);

    std::uint32_t u32(PanelSlot slot, std::size_t index = 0) const;
    std::int32_t i32(PanelSlot slot, std::size_t index = 0) const;
    float f32(PanelSlot slot, std::size_t index = 0) const;
    std::string text(PanelSlot slot, std::size_t index = 0) const;

    bool operator==(const PanelFrame&) const = default;
};

}  // namespace korvane
