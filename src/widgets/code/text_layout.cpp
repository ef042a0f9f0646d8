#include "widgets/code/text_layout.h"

#include <algorithm>

#include "kvl/unicode.h"
#include "ui/fonts.h"

namespace korvane::widgets::code {

float advance_of(ImFont* font, float px, char32_t c) {
    if (c > 0xFFFF) c = 0xFFFD;
    return font->GetCharAdvance(static_cast<ImWchar>(c)) * (px / font->FontSize);
}

std::string_view drawable(std::string_view piece, std::string& scratch) {
    if (std::none_of(piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xF0; })) {
        return piece;
    }
    scratch.clear();
    for (std::size_t i = 0; i < piece.size();) {
        const kvl::Utf8Char c = kvl::utf8_char_at(piece, i);
        if (c.code > 0xFFFF) {
            scratch += "\xEF\xBF\xBD";
        } else {
            scratch.append(piece.substr(c.start, c.end - c.start));
        }
        i = c.end;
    }
    return scratch;
}

void lay_out(LaidOutText& out, std::string_view text, float wrap_width, float px) {
    ImFont* font = ui::font_for(ui::Face::Mono, px);
    out.rows.clear();
    out.row_height = px;
    std::size_t line = 0;
    float top = 0.0f;
    while (true) {
        std::size_t line_end = text.find('\n', line);
        const bool has_break = line_end != std::string_view::npos;
        if (!has_break) line_end = text.size();
        std::size_t row = line;
        float x = 0.0f;
        std::size_t last_space_end = std::string_view::npos;
        for (std::size_t i = line; i < line_end;) {
            const kvl::Utf8Char c = kvl::utf8_char_at(text, i);
            const float w = advance_of(font, px, c.code);
            if (x + w > wrap_width && i > row) {
                const std::size_t cut = last_space_end != std::string_view::npos ? last_space_end : i;
                out.rows.push_back({row, cut, false, top});
                top += px;
                row = cut;
                last_space_end = std::string_view::npos;
                x = 0.0f;
                for (std::size_t j = row; j < i;) {
                    const kvl::Utf8Char d = kvl::utf8_char_at(text, j);
                    x += advance_of(font, px, d.code);
                    j = d.end;
                }
            }
            x += w;
            if (c.code == ' ' || c.code == '\t') last_space_end = c.end;
            i = c.end;
        }
        out.rows.push_back({row, line_end, has_break, top});
        top += px;
        if (!has_break) break;
        line = line_end + 1;
    }
    out.height = top;
}

float x_in_row(std::string_view text, const LaidOutRow& row, std::size_t at, ImFont* font, float px) {
    float x = 0.0f;
    for (std::size_t i = row.start; i < std::min(at, row.end);) {
        const kvl::Utf8Char c = kvl::utf8_char_at(text, i);
        x += advance_of(font, px, c.code);
        i = c.end;
    }
    return x;
}

std::size_t offset_at_x(std::string_view text, const LaidOutRow& row, float x, ImFont* font, float px) {
    float left = 0.0f;
    for (std::size_t i = row.start; i < row.end;) {
        const kvl::Utf8Char c = kvl::utf8_char_at(text, i);
        const float w = advance_of(font, px, c.code);
        if (x < left + w * 0.5f) return i;
        left += w;
        i = c.end;
    }
    return row.end;
}

std::size_t row_of(const LaidOutText& layout, std::size_t at) {
    auto it = std::upper_bound(layout.rows.begin(), layout.rows.end(), at,
                               [](std::size_t a, const LaidOutRow& r) { return a < r.start; });
    return it == layout.rows.begin() ? 0 : static_cast<std::size_t>(it - layout.rows.begin()) - 1;
}

}  // namespace korvane::widgets::code
