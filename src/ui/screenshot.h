#pragma once

// The picture being drawn in the current OpenGL context, saved as a PNG.

#include <filesystem>

namespace korvane::ui {

// Reads the w × h back buffer (what the next swap would show) and writes it as an RGB PNG,
// top row first. False when the size is empty or the file cannot be written.
bool save_framebuffer_png(const std::filesystem::path& path, int w, int h);

}  // namespace korvane::ui
