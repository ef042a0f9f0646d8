#include "overlay/panel_layout.h"

#include <fmt/format.h>

namespace korvane {

namespace {

std::string_view c_type(PanelType type) {
    switch (type) {
        case PanelType::U32: return "uint32_t";
        case PanelType::I32: return "int32_t";
        case PanelType::F32: return "float";
        case PanelType::Text: return "char";
        case PanelType::Pad: return "uint8_t";
    }
    return "uint8_t";
}

std::string_view lua_type(PanelType type) {
    switch (type) {
        case PanelType::U32: return "u32";
        case PanelType::I32: return "i32";
        case PanelType::F32: return "f32";
        case PanelType::Text: return "text";
        case PanelType::Pad: return "pad";
    }
    return "pad";
}

std::string c_declaration(const PanelField& field) {
    std::string out = fmt::format("{} {}", c_type(field.type), field.name);
    if (field.type == PanelType::Text) {
        if (field.count > 1) out += fmt::format("[{}]", field.count);
        out += fmt::format("[{}]", field.width);
    } else if (field.type == PanelType::Pad) {
        out += fmt::format("[{}]", field.width * field.count);
    } else if (field.count > 1) {
        out += fmt::format("[{}]", field.count);
    }
    return out + ";";
}

}  // namespace

std::string panel_layout_lua() {
    std::string out;
    out += "-- The byte layout of the frame Korvane writes for this panel: little-endian,\n";
    out += "-- no padding, texts NUL-terminated UTF-8. Made from Korvane's own layout table;\n";
    out += "-- its tests keep the two identical, so edit the table, not this file.\n";
    out += "local layout = {\n";
    out += fmt::format("  name = '{}',\n", k_panel_mapping_name);
    out += fmt::format("  size = {},\n", k_panel_frame_size);
    out += fmt::format("  version = {},\n", k_panel_layout_version);
    out += fmt::format("  message_slots = {},\n", k_panel_message_slots);
    out += fmt::format(
        "  blocks = {{ telemetry = {}, engineer = {}, session = {}, timing = {}, fuel = {} }},\n",
        k_panel_block_telemetry, k_panel_block_engineer, k_panel_block_session,
        k_panel_block_timing, k_panel_block_fuel);
    out += "}\n\n";
    out += "layout.struct = [[\n";
    for (const auto& field : k_panel_fields) out += c_declaration(field) + "\n";
    out += "]]\n\n";
    out += "layout.fields = {\n";
    for (const auto& field : k_panel_fields) {
        out += fmt::format(
            "  {{ name = '{}', type = '{}', width = {}, count = {}, offset = {} }},\n",
            field.name, lua_type(field.type), field.width, field.count, field.offset);
    }
    out += "}\n\n";
    out += "return layout\n";
    return out;
}

}  // namespace korvane
