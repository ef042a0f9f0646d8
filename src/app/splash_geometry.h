#pragma once

// Everything the start-up splash shows at a time t, worked out from t and the
// window's rectangle alone (the splash keeps no state).

#include "app/geometry.h"

namespace korvane {

inline constexpr float k_splash_seconds = 2.1f;

// 1 − (1 − x)³ with x held in 0..1.
float ease_out(float x);

struct SplashPoint {
    float x = 0;
    float y = 0;
};

struct SplashFrame {
    bool visible = false;
    float opacity = 0;  // everything is scaled by it
    float g = 0;        // the mark's height
    float cx = 0;
    float cy = 0;
    float left = 0;
    float top = 0;
    float bottom = 0;
    // The trace: points 0..trace_last of 120 across the window; none when < 0.
    int trace_last = -1;
    // The chevron: arms from the vertex to arm_top and arm_bottom.
    float arm = 0;  // 0..1 of their length
    SplashPoint vertex;
    SplashPoint arm_top;
    SplashPoint arm_bottom;
    float stroke = 0;
    bool bar = false;
    Box bar_box;
    bool name = false;
    float name_size = 0;
    SplashPoint name_centre;
    unsigned name_white = 0;  // premultiplied white, each channel 0..255
};

SplashFrame splash_frame(float t, const Box& window);

// Point i (0..120) of the trace in a frame.
SplashPoint splash_trace_point(const SplashFrame& f, const Box& window, int i);

}  // namespace korvane
