#include "ui/repaint.h"

#include <algorithm>
#include <atomic>

namespace korvane::ui {

void RepaintDeadline::request_at(RepaintClock::time_point when) {
    if (!deadline_ || when < *deadline_) deadline_ = when;
}

double RepaintDeadline::take_wait(RepaintClock::time_point now, std::chrono::duration<double> idle) {
    double wait = idle.count();
    if (deadline_) {
        wait = std::min(wait, std::max(0.0, std::chrono::duration<double>(*deadline_ - now).count()));
    }
    deadline_.reset();
    return wait;
}

namespace {

RepaintDeadline& window_deadline() {
    static RepaintDeadline d;
    return d;
}

struct FrameTiming {
    std::optional<RepaintClock::time_point> start;
    RepaintClock::duration refresh{};
};

FrameTiming& frame_timing() {
    static FrameTiming t;
    return t;
}

std::atomic<bool>& wake_flag() {
    static std::atomic<bool> raised{false};
    return raised;
}

}  // namespace

void request_repaint() { window_deadline().request_at(RepaintClock::now()); }

void request_repaint_after(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;  // NaN too
    seconds = std::min(seconds, 3600.0);
    auto delay = std::chrono::duration_cast<RepaintClock::duration>(std::chrono::duration<double>(seconds));
    window_deadline().request_at(RepaintClock::now() + delay);
}

void request_next_frame() {
    const FrameTiming& t = frame_timing();
    const auto now = RepaintClock::now();
    window_deadline().request_at(t.start ? std::max(now, *t.start + t.refresh) : now);
}

void set_frame_timing(RepaintClock::time_point frame_start, std::chrono::duration<double> refresh) {
    frame_timing().start = frame_start;
    frame_timing().refresh = std::chrono::duration_cast<RepaintClock::duration>(refresh);
}

std::optional<RepaintClock::time_point> repaint_deadline() { return window_deadline().deadline(); }

std::optional<RepaintClock::time_point> take_repaint_deadline() {
    auto d = window_deadline().deadline();
    window_deadline() = RepaintDeadline{};
    return d;
}

bool raise_window_wake() { return !wake_flag().exchange(true, std::memory_order_acq_rel); }
bool take_window_wake() { return wake_flag().exchange(false, std::memory_order_acq_rel); }
bool window_wake_raised() { return wake_flag().load(std::memory_order_acquire); }

bool repaint_requested() { return window_deadline().deadline().has_value(); }

double take_repaint_wait(std::chrono::duration<double> idle) {
    return window_deadline().take_wait(RepaintClock::now(), idle);
}

}  // namespace korvane::ui
