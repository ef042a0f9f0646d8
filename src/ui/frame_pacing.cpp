#include "ui/frame_pacing.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "ui/repaint.h"

namespace korvane::ui {

double refresh_interval(int hz) { return 1.0 / (hz > 0 ? hz : 60); }

FrameWait frame_wait(const FrameDue& d) {
    if (!d.last_frame) return {0.0, true};
    const double last = *d.last_frame;
    const double refresh = std::isfinite(d.refresh) && d.refresh > 0 ? d.refresh : 1.0 / 60.0;
    const double earliest = last + refresh;
    double due = last + std::max(d.idle, refresh);
    if (d.input || d.settle) due = earliest;
    if (d.request && !std::isnan(*d.request)) due = std::min(due, *d.request);
    due = std::max(due, earliest);
    return {std::max(0.0, due - d.now), due <= std::max(earliest, d.now)};
}

void FramePacer::frame_started(double now, bool for_input) {
    const double earliest = last_ ? *last_ + refresh_ : now;
    last_ = now >= earliest && now - earliest < refresh_ * 0.5 ? earliest : now;
    settle_ = for_input;
}

FrameWait FramePacer::wait(double now, bool input, std::optional<double> request) const {
    return frame_wait({now, last_, refresh_, input, settle_, request, idle_});
}

bool FramePacer::due_for_wake_alone(double now, bool input, std::optional<double> request) const {
    if (input || settle_ || !last_) return false;
    if (request && !(*request > now)) return false;
    return now < *last_ + std::max(idle_, refresh_);
}

void begin_paced_frame(FramePacer& pacer, double now, bool for_input) {
    pacer.frame_started(now, for_input);
    take_window_wake();
    static_cast<void>(take_repaint_deadline());
    set_frame_timing(RepaintClock::now(), std::chrono::duration<double>(pacer.refresh()));
}

std::optional<double> kit_request(double now) {
    if (window_wake_raised()) return now;
    return deadline_request(now);
}

std::optional<double> deadline_request(double now) {
    const auto deadline = repaint_deadline();
    if (!deadline) return std::nullopt;
    return now + std::chrono::duration<double>(*deadline - RepaintClock::now()).count();
}

}  // namespace korvane::ui
