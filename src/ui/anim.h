#pragma once

// Animations and other per-widget state that must outlive a frame, keyed by ImGuiID.
// Nothing of it is saved. Times are ImGui's clock (ImGui::GetTime()), so headless tests
// drive them with io.DeltaTime; while a value moves the window is asked to repaint.
//
//   float h = ui::animate_bool(id, hovered, ui::hover_time());   // 0..1, linear
//   float v = ui::animate_value(id, fraction, ui::meter_time()); // first frame: the target
//   float k = ui::kept_float(row_key);                           // 0 when absent

#include <imgui.h>

#include <unordered_map>

namespace korvane::ui {

// The animations themselves, with an explicit clock.
class AnimationStore {
public:
    // Moves linearly toward 0 or 1 at 1/seconds per second. First seen: starts at `start`.
    float animate_bool(ImGuiID id, bool target, float seconds, double now, float start);
    // First seen: the target. A new target starts a move from the value shown at that
    // moment which takes `seconds` whatever the distance.
    float animate_value(ImGuiID id, float target, float seconds, double now);
    // Whether the last call for the id left it still moving.
    bool moving(ImGuiID id) const;
    bool contains(ImGuiID id) const;
    void clear();

private:
    struct BoolAnim {
        float value = 0.0f;
        double last = 0.0;
        bool moving = false;
    };
    struct ValueAnim {
        float from = 0.0f;
        float to = 0.0f;
        double since = 0.0;
        bool moving = false;
    };
    std::unordered_map<ImGuiID, BoolAnim> bools_;
    std::unordered_map<ImGuiID, ValueAnim> values_;
};

// The process-wide store on ImGui's clock. A first-seen bool starts at its target.
float animate_bool(ImGuiID id, bool target, float seconds);
// The same, but a first-seen id starts at 0 and rises to 1 (reveals and appear factors).
float animate_appear(ImGuiID id, float seconds);
float animate_value(ImGuiID id, float target, float seconds);

// Plain remembered values: hover flags, kept row heights.
bool kept_bool(ImGuiID id);
void keep_bool(ImGuiID id, bool value);
float kept_float(ImGuiID id);
void keep_float(ImGuiID id, float value);
bool has_kept(ImGuiID id);

// Forgets every animation, kept value and area state (a new ImGui context in tests).
void reset_widget_state();

}  // namespace korvane::ui
