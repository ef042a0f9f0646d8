#pragma once

// Motion: the process-wide motion state (off until the motion settings are applied) and the
// animation times every widget uses.
//
//   float d = ui::motion_factor(id, top_y);   // reveal 0..1; 1 at once when motion is off
//   ui::hover_time();                          // 0.12 s with motion off
//   ui::meter_time();                          // 0.18 s with motion off

#include <imgui.h>

#include "look/motion_settings.h"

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
    float clock = 0.0f;  // ImGui's time of the current frame, seconds, while motion is on
};

MotionState& motion_state();

// The motion state for these modules: on with motion.json's choices while "motion" is on,
// else off with neutral factors and every style set.
void apply_motion_module(const Installed& installed);
// Writes motion.json and takes its choices at once; `on` stays as it is.
void save_motion_settings(const MotionChosen& chosen);
// At the start of each frame: while motion is on, the frame's time becomes the clock and the
// next frame is asked for at once; with motion off nothing happens and the window stays idle.
void motion_tick();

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
