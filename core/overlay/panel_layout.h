#pragma once

// The byte layout of the frame that the in-game panel reads: one table, from which
// the field offsets here and the carried frame_layout.lua are both made.
//
// Every figure is little-endian; u32/i32/f32 fields sit on 4-byte boundaries and text
// fields are NUL-terminated UTF-8 whose widths are multiples of 4, so a C struct of
// the same fields in the same order has no padding (the Lua side reads it that way).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view k_panel_mapping_name = "AcTools.CSP.Limited.QEVA.v1";
inline constexpr std::size_t k_panel_frame_size = 2484;
inline constexpr std::uint32_t k_panel_layout_version = 1;
inline constexpr std::size_t k_panel_message_slots = 8;

// Bits of the `blocks` field: which blocks this frame carries (the show_* settings).
inline constexpr std::uint32_t k_panel_block_telemetry = 1u << 0;
inline constexpr std::uint32_t k_panel_block_engineer = 1u << 1;
inline constexpr std::uint32_t k_panel_block_session = 1u << 2;
inline constexpr std::uint32_t k_panel_block_timing = 1u << 3;
inline constexpr std::uint32_t k_panel_block_fuel = 1u << 4;

enum class PanelType : std::uint8_t { U32, I32, F32, Text, Pad };

// X(name, type, width of one element in bytes, element count)
#define KORVANE_PANEL_FIELDS(X)                 \
    /* header */                                \
    X(sequence, U32, 4, 1)                      \
    X(layout_version, U32, 4, 1)                \
    X(blocks, U32, 4, 1)                        \
    X(has_reading, U32, 4, 1)                   \
    /* ENGINEER: the first live findings */     \
    X(advice_count, U32, 4, 1)                  \
    X(message_count, U32, 4, 1)                 \
    X(message_severity, U32, 4, 8)              \
    X(message_word, Text, 8, 8)                 \
    X(message_headline, Text, 128, 8)           \
    /* TELEMETRY */                             \
    X(speed_kmh, F32, 4, 1)                     \
    X(rpm, I32, 4, 1)                           \
    X(max_rpm, I32, 4, 1)                       \
    X(gear, I32, 4, 1)                          \
    X(throttle, F32, 4, 1)                      \
    X(brake, F32, 4, 1)                         \
    X(clutch, F32, 4, 1)                        \
    X(steer_angle, F32, 4, 1)                   \
    X(tyre_core_temp_c, F32, 4, 4)              \
    X(tyre_pressure_psi, F32, 4, 4)             \
    X(tyre_wear, F32, 4, 4)                     \
    X(brake_temp_c, F32, 4, 4)                  \
    X(tc_level, I32, 4, 1)                      \
    X(abs_level, I32, 4, 1)                     \
    X(tc_in_action, F32, 4, 1)                  \
    X(abs_in_action, F32, 4, 1)                 \
    X(force_feedback, F32, 4, 1)                \
    X(pit_limiter, U32, 4, 1)                   \
    X(tyres_off_track, I32, 4, 1)               \
    /* SESSION */                               \
    X(car_model, Text, 64, 1)                   \
    X(track, Text, 64, 1)                       \
    X(track_config, Text, 64, 1)                \
    X(driver_name, Text, 64, 1)                 \
    X(compound, Text, 36, 1)                    \
    X(session_status, I32, 4, 1)                \
    X(session_kind, I32, 4, 1)                  \
    X(position, I32, 4, 1)                      \
    X(completed_laps, I32, 4, 1)                \
    X(total_laps, I32, 4, 1)                    \
    X(session_time_left_ms, F32, 4, 1)          \
    X(air_temp_c, F32, 4, 1)                    \
    X(road_temp_c, F32, 4, 1)                   \
    X(surface_grip, F32, 4, 1)                  \
    X(in_pit_lane, U32, 4, 1)                   \
    /* TIMING */                                \
    X(current_lap_ms, I32, 4, 1)                \
    X(last_lap_ms, I32, 4, 1)                   \
    X(best_lap_ms, I32, 4, 1)                   \
    X(delta_s, F32, 4, 1)                       \
    X(current_sector, I32, 4, 1)                \
    X(sector_count, I32, 4, 1)                  \
    X(last_sector_ms, I32, 4, 1)                \
    X(track_position, F32, 4, 1)                \
    X(lap_is_valid, U32, 4, 1)                  \
    /* FUEL */                                  \
    X(fuel_litres, F32, 4, 1)                   \
    X(max_fuel_litres, F32, 4, 1)               \
    X(fuel_per_lap, F32, 4, 1)                  \
    X(fuel_laps_left, F32, 4, 1)                \
    /* room for later fields without moving these */ \
    X(reserved, Pad, 1, 832)

enum class PanelSlot : std::size_t {
#define KORVANE_PANEL_SLOT(name, type, width, count) name,
    KORVANE_PANEL_FIELDS(KORVANE_PANEL_SLOT)
#undef KORVANE_PANEL_SLOT
};

struct PanelField {
    std::string_view name;
    PanelType type;
    std::size_t width;  // bytes of one element
    std::size_t count;  // elements
    std::size_t offset;
};

namespace panel_layout_detail {

constexpr auto make_fields() {
    std::array fields{
#define KORVANE_PANEL_ROW(name, type, width, count) \
    PanelField{#name, PanelType::type, width, count, 0},
        KORVANE_PANEL_FIELDS(KORVANE_PANEL_ROW)
#undef KORVANE_PANEL_ROW
    };
    std::size_t offset = 0;
    for (auto& field : fields) {
        field.offset = offset;
        offset += field.width * field.count;
    }
    return fields;
}

}  // namespace panel_layout_detail

inline constexpr auto k_panel_fields = panel_layout_detail::make_fields();

constexpr const PanelField& panel_field(PanelSlot slot) {
    return k_panel_fields[static_cast<std::size_t>(slot)];
}

constexpr std::size_t panel_layout_size() {
    const auto& last = k_panel_fields.back();
    return last.offset + last.width * last.count;
}

static_assert(panel_layout_size() == k_panel_frame_size, "the frame is a fixed 2,484 bytes");
static_assert(panel_field(PanelSlot::sequence).offset == 0, "readers find the word at offset 0");
static_assert(panel_field(PanelSlot::message_headline).count == k_panel_message_slots &&
              panel_field(PanelSlot::message_word).count == k_panel_message_slots &&
              panel_field(PanelSlot::message_severity).count == k_panel_message_slots);
static_assert(
    [] {
        for (const auto& field : k_panel_fields) {
            if (field.type != PanelType::Pad && field.type != PanelType::Text &&
                field.offset % 4 != 0)
                return false;
            if (field.type == PanelType::Text && field.width % 4 != 0) return false;
        }
        return true;
    }(),
    "every number on a 4-byte boundary, so the C struct on the Lua side has no padding");

// The text of frame_layout.lua: the layout as the in-game panel loads it.
std::string panel_layout_lua();

}  // namespace korvane
