#pragma once

// Large fills drawn by a GL program of their own: each vertex's own colour, no texture read,
// and no blending when the fill is opaque and square. The pixels are the ones ImGui's renderer
// draws for the same rectangle; a software rasteriser fills them for a fraction of the cost, an
// opaque square one almost for nothing. Only the window's renderer can run the program, so the
// fill falls back to ImGui's own drawing wherever that program cannot be made.

#include <imgui.h>

namespace korvane::ui {

// Adds the rectangle to the list between two callbacks: the first switches to the flat-fill
// program, the second gives the renderer its own state back.
void add_flat_fill(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding);

// Whether the program was made in the current context (after the first fill's frame).
bool flat_fill_program_ready();

// Forgets the program: the GL context it was made in is gone (a new one makes its own).
void forget_flat_fill_program();

}  // namespace korvane::ui
