#pragma once

// Motion: the process-wide motion state (off until the motion settings are applied) and the
// animation times every widget uses.
//
//   float d = ui::motion_factor(id, top_y);   // reveal 0..1; 1 at once when motion is off
//   ui::hover_time();                          // 0.12 s with motion off
//   ui::meter_time();                          // 0.18 s with motion off

#include <imgui.h>

namespace korvane::ui {

struct MotionState {
    bool on = false;
    float strength = 0.0f;  // Gentle 0.5, Full 1; 0 when unset
    float pace = 0.0f;      // Calm 1.6, Steady 1, Quick 0.6; 0 counts as 1
    bool rise = true;
    bool cascade = true;
    bool lift = true;
    bool breath = true;
    bool drift = true;
};

MotionState& motion_state();

// Hover highlight: pace × (0.1 × strength + 0.12) (0.22 for the bracket at strength 0);
// 0.12 with motion off.
float hover_time(const MotionState& m);
float hover_time();

// Bars and reveals: pace × (0.17 × strength + 0.18) (0.35 at strength 0); 0.18 off.
float meter_time(const MotionState& m);
float meter_time();

// The reveal time of motion_factor (the same bracket as meter_time, motion on).
float reveal_time(const MotionState& m);

// Delay of a reveal by the widget's place down the screen (cascade style).
float cascade_delay(const MotionState& m, float y, float screen_height);

// Reveal factor of a widget: 1 at once when motion is off; otherwise a first-seen id starts
// at 0 and rises linearly over reveal_time, delayed by its place when cascade is on.
float motion_factor(ImGuiID id, float y);

}  // namespace korvane::ui
