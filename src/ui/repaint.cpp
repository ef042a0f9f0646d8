#include "ui/repaint.h"

#include <algorithm>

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

}  // namespace

void request_repaint() { window_deadline().request_at(RepaintClock::now()); }

void request_repaint_after(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;  // NaN too
    seconds = std::min(seconds, 3600.0);
    auto delay = std::chrono::duration_cast<RepaintClock::duration>(std::chrono::duration<double>(seconds));
    window_deadline().request_at(RepaintClock::now() + delay);
}

bool repaint_requested() { return window_deadline().deadline().has_value(); }

double take_repaint_wait(std::chrono::duration<double> idle) {
    return window_deadline().take_wait(RepaintClock::now(), idle);
}

}  // namespace korvane::ui
