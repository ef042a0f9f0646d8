#pragma once

// A screen drawn for a few frames in a real window (rows settle on their second, auto-sized
// popups on theirs), full-window as the program draws it, with the pointer kept off it; the
// last frame is saved as <build>/screenshots/<name>.
//
//   ui::testing::GlWindow window(1280, 800, "Korvane sharing");
//   testing::shoot_screen(window, [&] { screen.ui(live); }, "sharing_watch.png");

#include <gtest/gtest.h>

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <functional>
#include <string>

#include "ui/testing/gl_window.h"

namespace korvane::testing {

inline void shoot_screen(ui::testing::GlWindow& window, const std::function<void()>& screen, const std::string& name,
                         int frames = 8) {
    for (int frame = 0; frame < frames; ++frame) {
        ui::testing::FrameHooks hooks;
        // The pointer kept off the screen, so nothing shows its hover state.
        hooks.input = [](ImGuiIO& io) { io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX); };
        if (frame == frames - 1) {
            hooks.rendered = [&] {
                const std::filesystem::path dir = std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots";
                std::filesystem::create_directories(dir);
                ASSERT_TRUE(window.save_png(dir / name));
            };
        }
        window.frame(
            [&] {
                ImGuiIO& io = ImGui::GetIO();
                ImGui::SetNextWindowPos(ImVec2(0, 0));
                ImGui::SetNextWindowSize(io.DisplaySize);
                ImGui::Begin("##screen", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                screen();
                ImGui::End();
            },
            hooks);
    }
}

}  // namespace korvane::testing
