#pragma once

// How the code editor lays its text out: rows cut at the field's width (after the last space
// that fits, else at the character that does not), positions within a row, and the pieces
// ImGui can draw. Monospace, but measured glyph by glyph, since symbols come from another font.

#include <imgui.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "widgets/code/code_editor.h"

namespace korvane::widgets::code {

float advance_of(ImFont* font, float px, char32_t c);
// The piece with every character beyond U+FFFF drawn as U+FFFD (ImGui holds 16 bits).
std::string_view drawable(std::string_view piece, std::string& scratch);
void lay_out(LaidOutText& out, std::string_view text, float wrap_width, float px);
// The x of a byte offset from the row's left edge, and the offset nearest to an x.
float x_in_row(std::string_view text, const LaidOutRow& row, std::size_t at, ImFont* font, float px);
std::size_t offset_at_x(std::string_view text, const LaidOutRow& row, float x, ImFont* font, float px);
// The row holding an offset (a wrapped row's end belongs to the next row).
std::size_t row_of(const LaidOutText& layout, std::size_t at);

}  // namespace korvane::widgets::code
