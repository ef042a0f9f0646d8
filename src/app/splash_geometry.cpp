#include "app/splash_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane {

float ease_out(float x) {
    const float c = 1.0f - std::clamp(x, 0.0f, 1.0f);
    return 1.0f - c * c * c;
}

SplashFrame splash_frame(float t, const Box& r) {
    SplashFrame f;
    if (!(t < k_splash_seconds) || t < 0.0f) {
        return f;
    }
    f.visible = true;
    f.opacity = t < 1.68f ? 1.0f : 1.0f - std::clamp((t - 1.68f) / 0.42f, 0.0f, 1.0f);

    const float g = std::clamp(0.22f * r.height(), 110.0f, 240.0f);
    f.g = g;
    f.cx = (r.x0 + r.x1) * 0.5f;
    f.cy = (r.y0 + r.y1) * 0.5f - 0.25f * g;
    f.left = f.cx - 0.575f * g;
    f.top = f.cy - 0.5f * g;
    f.bottom = f.cy + 0.5f * g;

    const float o = ease_out(t / 1.05f);
    if (o > 0.0f) {
        f.trace_last = std::min(static_cast<int>(std::ceil(120.0f * o)), 120);
    }

    f.arm = ease_out(t / 0.7f);
    f.vertex = {f.left + 0.52f * g, f.cy};
    const SplashPoint tip{f.left + 0.08f * g, f.top + 0.16f * g};
    f.arm_top = {f.vertex.x + f.arm * (tip.x - f.vertex.x), f.vertex.y + f.arm * (tip.y - f.vertex.y)};
    f.arm_bottom = {f.arm_top.x, f.cy + f.arm * (f.bottom - 0.16f * g - f.cy)};
    f.stroke = std::max(0.16f * g, 2.0f);

    if (t > 0.56f) {
        const float k = ease_out((t - 0.56f) / 0.3f);
        f.bar = true;
        f.bar_box = {f.left + 0.66f * g, f.cy + 0.08f * g, f.left + 0.66f * g + 0.34f * g * k,
                     f.cy + 0.08f * g + 1.15f * f.stroke};
    }
    if (t > 0.66f) {
        f.name = true;
        f.name_size = 0.15f * g;
        f.name_centre = {f.cx, f.bottom + 0.42f * g};
        const float white = ease_out((t - 0.66f) / 0.4f) * f.opacity * 0.9f * 255.0f + 0.5f;
        f.name_white = static_cast<unsigned>(std::clamp(white, 0.0f, 255.0f));
    }
    return f;
}

SplashPoint splash_trace_point(const SplashFrame& f, const Box& r, int i) {
    const float u = static_cast<float>(i) / 120.0f;
    return {r.x0 + u * r.width(),
            f.cy + 0.05f * f.g + 0.42f * f.g * std::sin(-2.0f * std::numbers::pi_v<float> * u)};
}

}  // namespace korvane
