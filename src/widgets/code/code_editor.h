#pragma once

// The code editor a screen document is written in: our own text widget on the UI kit (not
// ImGui's InputTextMultiline, whose 16-bit text loses characters beyond U+FFFF and whose
// Escape reverts every edit). A column of line numbers, the screen language's colours, soft
// wrap at the field's width, two-space indentation on Tab, Shift+Tab and Enter, and a list of
// channel and function names for the word being typed.
//
// Its state (cursor, selection, undo, the lit completion entry, the colouring) is kept per
// editor id, which depends only on the id of the ui it is drawn in; a sibling child ui of the
// same parent reaches the cursor through the same id:
//
//   if (widgets::code_editor(tab.text)) recompile(tab);
//   widgets::insert_line_at_cursor(widgets::current_ui_id(), tab.text, "Speed (km/h) = speed");

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/highlight.h"
#include "ui/colour.h"

namespace korvane::widgets {

// The id of the ui being drawn in (the top of ImGui's id stack).
ImGuiID current_ui_id();
ImGuiID editor_id_of(ImGuiID ui_id);
ImGuiID field_id_of(ImGuiID editor_id);

// Draws the editor in the space left in the current ui; true when the text changed this frame
// (typing, the editing keys or a completion).
bool code_editor(std::string& text);

// The stored cursor as a byte offset into the text; none when the editor keeps no cursor.
std::optional<std::size_t> editor_cursor_offset(ImGuiID field_id, std::string_view text);
// A collapsed cursor at the offset (moved onto a character boundary); nothing without state.
void set_editor_cursor(ImGuiID editor_id, std::string_view text, std::size_t byte_offset);
// A whole line put in under the cursor's line (appended when no cursor is stored).
void insert_line_at_cursor(ImGuiID ui_id, std::string& text, std::string_view line);

// The colour of a class in the current look (punctuation is the text colour at 70 %).
ui::Rgba8 token_colour(kvl::TokenClass c);
// The gutter: the widest line number in monospace 14 × text scale, plus 14.
float gutter_width(std::string_view text);

// Text laid out for the field: rows in byte ranges, each with its top, and the coloured
// sections of the whole text (a gap between sections is in the text colour).
struct LaidOutRow {
    std::size_t start = 0;
    std::size_t end = 0;  // the line break excluded
    bool ends_with_break = false;
    float top = 0.0f;
};
struct LaidOutText {
    std::vector<LaidOutRow> rows;
    std::vector<kvl::ColourSpan> sections;
    float row_height = 0.0f;
    float height = 0.0f;
};
// The colouring (cached per editor: an unchanged text under the same background is not
// coloured again) laid out at the wrap width.
const LaidOutText& kvl_highlight_layouter(ImGuiID editor_id, std::string_view text, float wrap_width);

// The rows of the completion list; `chosen` receives the index of a clicked row.
void completion_popup(std::span<const kvl::CompletionCandidate> candidates, std::size_t shown, std::size_t lit,
                      std::optional<std::size_t>& chosen);

}  // namespace korvane::widgets
