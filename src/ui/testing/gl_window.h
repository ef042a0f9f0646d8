#pragma once

// A real window for window tests (run under Xvfb by scripts/with-display.sh): GLFW with an
// OpenGL 3.3 core context, a fresh ImGui context with the real fonts and look, and ImGui's
// GLFW and OpenGL backends. Each frame is cleared to the look's background; the hook `rendered`
// runs after the frame is drawn and before it is shown, so accent_pixels() and save_png() see it.
//
//   ui::testing::GlWindow window(1400, 1000, "Korvane plots");
//   ASSERT_TRUE(window.ok());
//   ui::testing::FrameHooks hooks;
//   hooks.wait_seconds = 0.02;
//   hooks.input = [&](ImGuiIO& io) { io.MousePos = ...; };
//   hooks.rendered = [&] { ASSERT_TRUE(window.save_png(dir / "plots.png")); };
//   window.frame(draw, hooks);
//
// Widget state (animations, kept heights) is cleared when the window opens and closes.

#include <imgui.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "ui/partial_repaint.h"

struct GLFWwindow;

namespace korvane::ui::testing {

struct FrameHooks {
    // How long to wait for window events before the frame (0: only those already queued).
    double wait_seconds = 0.0;
    // After the backend has read the pointer and keys, before ImGui::NewFrame.
    std::function<void(ImGuiIO&)> input;
    // After the frame is drawn into the back buffer, before it is shown.
    std::function<void()> rendered;
    // Drawn as the program's window draws where it can: only the boxes that changed since the
    // tracker's last frame, over the back buffer as it was left. Null: the whole frame.
    DamageTracker* damage = nullptr;
    // Whether the frame is shown at all (a frame only read back need not be).
    bool show = true;
};

class GlWindow {
public:
    GlWindow(int width, int height, const char* title);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False when GLFW, the window, its context or the fonts could not be set up.
    bool ok() const { return ok_; }

    void frame(const std::function<void()>& draw, const FrameHooks& hooks = {});
    // A new size for the window, taken by the next frames (a window opened again straight
    // after another one is not always given under a loaded Xvfb).
    void resize(int width, int height);

    // The framebuffer size of the last frame.
    int width() const { return width_; }
    int height() const { return height_; }
    // The last frame's pixels, RGBA from the bottom row up (valid inside `rendered`).
    std::vector<unsigned char> pixels() const;
    // How many pixels of the last frame are near the built-in accent (0, 180, 255): a sign
    // that titles or lines were drawn, not just the background (valid inside `rendered`).
    std::size_t accent_pixels() const;
    // The last frame as a PNG (valid inside `rendered`).
    bool save_png(const std::filesystem::path& path) const;

private:
    bool ok_ = false;
    GLFWwindow* window_ = nullptr;
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace korvane::ui::testing
