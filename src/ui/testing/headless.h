#pragma once

// Headless frames for widget and screen tests: an ImGui context with the real font atlas,
// a display size and an injected mouse, but no window and no GL. Each frame draws into one
// full-size window "##screen" and records what the kit's painters drew (ui::DrawLog; ImGui's
// stock widgets are not in it: read ImGui::GetDrawData() for those). Look and motion start at
// their defaults and are put back afterwards. ImGui's own asserts (Begin/End balance, ID
// stack) are live in the library and abort the test.
//
//   ui::testing::HeadlessUi ui;                 // 1280 × 800, look and motion at defaults
//   ui.mouse({100, 40});
//   ui.frame([&] { widgets::panel("TYRES", [] { ... }); });   // 1/60 s per frame
//   ui.frame(draw, 0.05f);                       // or any step of simulated time
//   const ui::DrawRecord* t = ui.find_text("TYRES");
//   ui.key(ImGuiKey_Enter, true); ui.type("monza"); ui.wheel(-1.0f);
//   ui.click({40, 12}, draw);                    // over, pressed, released

#include <imgui.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/painter.h"

namespace korvane::ui::testing {

class HeadlessUi {
public:
    explicit HeadlessUi(ImVec2 display = ImVec2(1280.0f, 800.0f));
    ~HeadlessUi();
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    void mouse(ImVec2 pos, bool down = false);
    void mouse_away();
    // Wheel turns for the next frame only (positive scrolls up).
    void wheel(float turns);
    // A key held from the next frame on, by its ImGuiKey (the harness maps them one to one),
    // and the modifier state.
    void key(ImGuiKey key, bool down);
    void modifiers(bool ctrl, bool shift, bool alt);
    // A key held from the next frame on, by the window system's key code (ui/keys.h).
    void key_code(int code, bool down);
    // Text typed in the next frame.
    void type(std::string_view utf8);

    // One complete frame of dt seconds (at least 1 µs).
    void frame(const std::function<void()>& draw, float dt = 1.0f / 60.0f);
    // A click at a point in three frames: the pointer over it, pressed, released (it stays there).
    void click(ImVec2 at, const std::function<void()>& draw);

    double time() const;
    const DrawLog& log() const { return log_; }
    // Every text record of the last frame with exactly this text (first one, or null).
    const DrawRecord* find_text(std::string_view text) const;
    std::vector<const DrawRecord*> texts() const;
    std::vector<const DrawRecord*> records(DrawRecord::Kind kind) const;

private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    DrawLog log_;
    ImVec2 mouse_ = ImVec2(-FLT_MAX, -FLT_MAX);
    bool down_ = false;
    float wheel_ = 0.0f;
    std::string typed_;
};

}  // namespace korvane::ui::testing
