#pragma once

// Where the program's own title bar, caption buttons and resize bands react,
// for windows opened without the system's frame.

#include <array>

#include "app/geometry.h"

namespace korvane {

inline constexpr float k_title_bar_height = 38.0f;
inline constexpr float k_caption_zone = 102.0f;  // the caption buttons' place at the right end
inline constexpr float k_band = 6.0f;

enum class WindowEdge { West, East, South, North };

struct ResizeBand {
    Box box;
    WindowEdge edge;
};

// The bar less the caption buttons' place, held inside the clip rectangle.
Box title_drag_zone(const Box& bar, const Box& clip);

// Left, right, bottom and top bands, in that order; no corner bands.
std::array<ResizeBand, 4> resize_bands(const Box& window, const Box& clip);

struct GlyphLine {
    float x0, y0, x1, y1;
};

// Caption glyphs around a button's centre (cx, cy) for a button w wide:
// kind 0 a dash (one line), kind 2 a cross (two lines). Kind 1, the square, is
// an outline given by caption_square.
std::array<GlyphLine, 2> caption_lines(int kind, float cx, float cy, float w);
Box caption_square(float cx, float cy, float w);

}  // namespace korvane
