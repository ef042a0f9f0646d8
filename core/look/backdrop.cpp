#include "look/backdrop.h"

#include <cmath>
#include <numbers>

namespace korvane {

std::vector<BackdropPoint> backdrop_wave_points(float phase, float offset, float frequency, const BackdropRect& r,
                                                float y_base, float amplitude, int first, int last) {
    std::vector<BackdropPoint> out;
    if (last < first) return out;
    out.reserve(static_cast<std::size_t>(last - first) + 1);
    const float w = r.x1 - r.x0;
    const float h = r.y1 - r.y0;
    for (int i = first; i <= last; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(k_backdrop_last_point);
        const float theta = 2.0f * std::numbers::pi_v<float> * frequency * (phase + u + offset);
        out.push_back({r.x0 + w * u, y_base - h * amplitude * (0.72f * std::sin(theta) + 0.28f * std::sin(2.7f * theta))});
    }
    return out;
}

float backdrop_phase(double seconds) {
    const double cycles = seconds / 22.0;
    return static_cast<float>(cycles - std::floor(cycles));
}

std::array<HaloDisc, 12> halo_discs(float height) {
    std::array<HaloDisc, 12> out{};
    for (int k = 12; k >= 1; --k) {
        const float share = static_cast<float>(k) / 12.0f;
        out[static_cast<std::size_t>(12 - k)] = {0.55f * height * share, (1.0f - share) * 0.034f};
    }
    return out;
}

}  // namespace korvane
