#pragma once

// Repaint requests. Widgets (window thread) ask for another frame now or after a delay; the
// main loop keeps the earliest deadline and waits on it:
//
//   glfwWaitEventsTimeout(ui::take_repaint_wait(std::chrono::seconds(1)));
//
// Other threads do not touch this: they wake the window with glfwPostEmptyEvent.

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
void request_repaint_after(double seconds);           // at the latest after this long
bool repaint_requested();                             // a deadline is set
double take_repaint_wait(std::chrono::duration<double> idle);

}  // namespace korvane::ui
