#pragma once

// The launcher's backdrop geometry: three thin waves that travel across the window once
// every 22 seconds, and a halo of stacked discs high in it.
//
//   auto pts = backdrop_wave_points(phase, 0.35f, 2.0f, rect, base_y, 0.07f, 0, 190);

#include <array>
#include <vector>

namespace korvane {

struct BackdropRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

struct BackdropPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Points first..last (inclusive) of one wave, point i at u = i / 190 across the rectangle;
// an empty range (last before first) gives none.
std::vector<BackdropPoint> backdrop_wave_points(float phase, float offset, float frequency, const BackdropRect& r,
                                                float y_base, float amplitude, int first, int last);

struct BackdropWave {
    float amplitude;
    float frequency;
    float offset;
};

// Accent, good and alarm, in drawing order.
inline constexpr std::array<BackdropWave, 3> k_backdrop_waves{{{0.115f, 1.0f, 0.0f}, {0.07f, 2.0f, 0.35f},
                                                               {0.055f, 3.0f, 0.62f}}};
inline constexpr int k_backdrop_last_point = 190;

// The waves' phase at t seconds: the fraction of t / 22.
float backdrop_phase(double seconds);

struct HaloDisc {
    float radius;
    float opacity;
};

// Twelve discs, largest first; the outermost is transparent.
std::array<HaloDisc, 12> halo_discs(float height);

}  // namespace korvane
