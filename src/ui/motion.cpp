#include "ui/motion.h"

#include <algorithm>

#include "ui/anim.h"

namespace korvane::ui {
namespace {

float pace_of(const MotionState& m) { return m.pace == 0.0f ? 1.0f : m.pace; }

float strength_or(const MotionState& m, float fallback) { return m.strength == 0.0f ? fallback : m.strength; }

}  // namespace

MotionState& motion_state() {
    static MotionState m;
    return m;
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
