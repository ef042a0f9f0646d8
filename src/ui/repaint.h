#pragma once

// Repaint requests. Widgets (window thread) ask for another frame now or after a delay; the
// main loop keeps the earliest deadline and hands it to the frame pacing (ui/frame_pacing.h),
// which never draws twice within one display refresh.
//
// Other threads raise the window's wake flag instead and post an empty event only when it was
// not raised already, so a busy source wakes the window at most once per frame drawn:
//
//   if (ui::raise_window_wake()) glfwPostEmptyEvent();

#include <chrono>
#include <optional>

namespace korvane::ui {

using RepaintClock = std::chrono::steady_clock;

// The earliest requested deadline, with an explicit clock.
class RepaintDeadline {
public:
    void request_at(RepaintClock::time_point when);
    std::optional<RepaintClock::time_point> deadline() const { return deadline_; }
    // Seconds from now until the deadline (0 when passed), at most `idle` when none is set;
    // the deadline is cleared.
    double take_wait(RepaintClock::time_point now, std::chrono::duration<double> idle);

private:
    std::optional<RepaintClock::time_point> deadline_;
};

void request_repaint();                               // as soon as possible
void request_next_frame();                            // at the next display refresh (animations)
void request_repaint_after(double seconds);           // at the latest after this long
bool repaint_requested();                             // a deadline is set
double take_repaint_wait(std::chrono::duration<double> idle);
// The earliest deadline; none when nothing asked. take clears it.
std::optional<RepaintClock::time_point> repaint_deadline();
std::optional<RepaintClock::time_point> take_repaint_deadline();

// The window tells the kit when its frame began and how long a refresh lasts, so that
// request_next_frame() means the next refresh; without it, it means now.
void set_frame_timing(RepaintClock::time_point frame_start, std::chrono::duration<double> refresh);

// The wake flag: any thread. raise answers true when the flag was down (post the event then);
// take lowers it and answers whether it was up.
bool raise_window_wake();
bool take_window_wake();
bool window_wake_raised();

}  // namespace korvane::ui
