#pragma once

// The texture the painter's large fills are drawn from (ui/painter.h): white wherever it is
// read, without filtering.

#include <imgui.h>

namespace korvane::ui {

// Needs a current OpenGL context; nullptr when no texture could be made, and the fills keep
// the font atlas's white texel.
ImTextureID make_solid_fill_texture();

}  // namespace korvane::ui
