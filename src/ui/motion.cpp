#include "ui/motion.h"

#include <algorithm>

#include "ui/anim.h"
#include "ui/repaint.h"

namespace korvane::ui {
namespace {

float pace_of(const MotionState& m) { return m.pace == 0.0f ? 1.0f : m.pace; }

float strength_or(const MotionState& m, float fallback) { return m.strength == 0.0f ? fallback : m.strength; }

}  // namespace

MotionState& motion_state() {
    static MotionState m;
    return m;
}

namespace {

void take_choices(MotionState& m, const MotionFactors& f) {
    m.strength = f.strength_factor;
    m.pace = f.pace_factor;
    m.rise = f.rise;
    m.cascade = f.cascade;
    m.lift = f.lift;
    m.breath = f.breath;
    m.drift = f.drift;
}

}  // namespace

void apply_motion_module(const Installed& installed) {
    const MotionFactors f = motion_factors_for(installed);
    MotionState& m = motion_state();
    m.on = f.on;
    take_choices(m, f);
}

void save_motion_settings(const MotionChosen& chosen) {
    write_motion_settings(chosen);
    take_choices(motion_state(), motion_factors_of(chosen, motion_state().on));
}

void motion_tick() {
    MotionState& m = motion_state();
    if (!m.on) return;
    m.clock = static_cast<float>(ImGui::GetTime());
    request_next_frame();
}

float hover_time(const MotionState& m) {
    if (!m.on) return 0.12f;
    float bracket = m.strength == 0.0f ? 0.22f : 0.1f * m.strength + 0.12f;
    return pace_of(m) * bracket;
}

float hover_time() { return hover_time(motion_state()); }

float reveal_time(const MotionState& m) {
    float bracket = m.strength == 0.0f ? 0.35f : 0.17f * m.strength + 0.18f;
    return pace_of(m) * bracket;
}

float meter_time(const MotionState& m) { return m.on ? reveal_time(m) : 0.18f; }

float meter_time() { return meter_time(motion_state()); }

float cascade_delay(const MotionState& m, float y, float screen_height) {
    float place = std::clamp(y / std::max(screen_height, 1.0f), 0.0f, 1.0f);
    return std::min(place * 0.55f * strength_or(m, 1.0f), 0.55f);
}

float motion_factor(ImGuiID id, float y) {
    const MotionState& m = motion_state();
    if (!m.on) return 1.0f;
    float t = animate_appear(id ^ 0x5e11u, reveal_time(m));
    if (!m.cascade) return t;
    float delay = cascade_delay(m, y, ImGui::GetIO().DisplaySize.y);
    return std::clamp((t - delay) / std::max(1.0f - delay, 0.05f), 0.0f, 1.0f);
}

}  // namespace korvane::ui
