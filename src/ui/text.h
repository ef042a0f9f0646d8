#pragma once

// Labels drawn by the kit: unformatted text at an exact pixel size in one of the three faces,
// placed as an ImGui item at the layout cursor and wrapped at the area's right edge.
//
//   ui::label("SPEED", ui::weak_style(11));          // 11 × scale, weak text
//   ui::label(value, ui::normal_style(14));
//   ui::label(title, ui::strong_style(11, look_accent()));

#include <imgui.h>

#include <string_view>

#include "ui/colour.h"
#include "ui/fonts.h"

namespace korvane::ui {

struct TextStyle {
    float size = 14.0f;  // px, already scaled
    Rgba8 colour;
    Face face = Face::Sans;
};

// base × text scale, in the theme's weak / normal text colour, or strong (bold) in a colour.
TextStyle weak_style(float base);
TextStyle normal_style(float base);
TextStyle coloured_style(float base, Rgba8 colour);
TextStyle strong_style(float base, Rgba8 colour);

// Size of the text in the style; wrap_width 0 means one line.
ImVec2 text_size(std::string_view text, const TextStyle& style, float wrap_width = 0.0f);

enum class Wrap : bool { No, Yes };

// One label item at the cursor, wrapped at the area's right edge (never inside a table cell).
// Answers its rectangle's size.
ImVec2 label(std::string_view text, const TextStyle& style, Wrap wrap = Wrap::Yes);

// Text painted at a place without taking layout room.
void paint_text(ImVec2 pos, std::string_view text, const TextStyle& style);

// ImGui's stock controls drawn in the kit's sans face at base × text scale, while it lives.
class StockFont {
public:
    explicit StockFont(float base);
    ~StockFont();
    StockFont(const StockFont&) = delete;
    StockFont& operator=(const StockFont&) = delete;
};

}  // namespace korvane::ui
