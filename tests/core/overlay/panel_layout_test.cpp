#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "overlay/panel_files.h"
#include "overlay/panel_frame.h"
#include "overlay/panel_layout.h"

namespace korvane {
namespace {

std::string carried(std::string_view name) {
    for (const auto& file : panel_files())
        if (file.name == name) return std::string(file.bytes);
    return {};
}

TEST(PanelLayout, CarriedLuaLayoutIsTheOneMadeFromTheTable) {
    const std::string expected = panel_layout_lua();
    const std::string actual = carried("frame_layout.lua");
    if (actual != expected) {
        const std::string fresh = KORVANE_BINARY_DIR "/frame_layout.lua";
        std::ofstream(fresh, std::ios::binary) << expected;
        FAIL() << "assets/panel/frame_layout.lua no longer matches the layout table; the "
                  "table's version is in "
               << fresh;
    }
}

TEST(PanelLayout, FieldsTileTheFrameWithoutGapsOrOverlap) {
    std::size_t next = 0;
    for (const auto& field : k_panel_fields) {
        EXPECT_EQ(field.offset, next) << field.name;
        next = field.offset + field.width * field.count;
    }
    EXPECT_EQ(next, 2484u);
}

TEST(PanelFrame, NumbersAreLittleEndianAtTheirOffsets) {
    PanelFrame frame;
    frame.set_u32(PanelSlot::layout_version, 0x04030201u);
    frame.set_f32(PanelSlot::speed_kmh, 1.0f);  // 0x3f800000
    frame.set_i32(PanelSlot::gear, -1);
    const auto at = [&](PanelSlot slot, std::size_t i) {
        return std::to_integer<int>(frame.bytes[panel_field(slot).offset + i]);
    };
    EXPECT_EQ(at(PanelSlot::layout_version, 0), 0x01);
    EXPECT_EQ(at(PanelSlot::layout_version, 3), 0x04);
    EXPECT_EQ(at(PanelSlot::speed_kmh, 0), 0x00);
    EXPECT_EQ(at(PanelSlot::speed_kmh, 3), 0x3f);
    EXPECT_EQ(frame.i32(PanelSlot::gear), -1);
    frame.set_f32(PanelSlot::tyre_wear, 97.5f, 3);
    EXPECT_EQ(frame.f32(PanelSlot::tyre_wear, 3), 97.5f);
    EXPECT_EQ(frame.f32(PanelSlot::tyre_wear, 2), 0.0f);
}

TEST(PanelFrame, TextsAreCutOnACharacterBoundaryAndAlwaysEnded) {
    // The compound field holds 35 bytes and its NUL.
    const std::string ascii(40, 'a');
    const std::string two_byte_at_cut = std::string(34, 'a') + "é";  // é would end at byte 36
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"Soft", "Soft"},
        {ascii, std::string(35, 'a')},
        {two_byte_at_cut, std::string(34, 'a')},
        {std::string(33, 'a') + "é", std::string(33, 'a') + "é"},
        {std::string("Med\0ium", 7), "Med"},
    };
    for (const auto& c : cases) {
        PanelFrame frame;
        frame.set_text(PanelSlot::compound, std::string(36, 'x'));
        frame.set_text(PanelSlot::compound, c.in);
        EXPECT_EQ(frame.text(PanelSlot::compound), c.out) << c.in;
        const auto& field = panel_field(PanelSlot::compound);
        EXPECT_EQ(frame.bytes[field.offset + field.width - 1], std::byte{0});
    }
}

}  // namespace
}  // namespace korvane
