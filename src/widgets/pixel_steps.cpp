#include "widgets/pixel_steps.h"

#include <imgui.h>

#include <cmath>

namespace korvane::widgets {

float on_pixel_edge(float x) {
    const float scale = ImGui::GetIO().DisplayFramebufferScale.x;
    return scale > 0.0f ? std::round(x * scale) / scale : std::round(x);
}

float turn_in_pixel_steps(float radians, float reach) {
    const float scale = ImGui::GetIO().DisplayFramebufferScale.x;
    const float px = reach * (scale > 0.0f ? scale : 1.0f);
    if (!(px > 0.5f)) return radians;
    const float step = 0.5f / px;
    return std::round(radians / step) * step;
}

}  // namespace korvane::widgets
