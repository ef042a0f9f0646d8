#pragma once

// When the window draws its next frame. A frame is due at the earliest of an input (and the
// one frame after it in which ImGui settles hover and click state), a repaint request, or
// the idle tick; never sooner than one display refresh after the frame before it, whatever
// the driver does with the swap interval.
//
//   FramePacer pacer(refresh_interval(mode->refreshRate));
//   begin_paced_frame(pacer, now, input_seen);                 // before drawing
//   FrameWait w = pacer.wait(now, input_seen, kit_request(now)); // after swapping, until <= 0

#include <optional>

namespace korvane::ui {

// Seconds per refresh for a refresh rate in Hz; 60 Hz when the rate is unknown (0 or less).
double refresh_interval(int hz);

struct FrameDue {
    double now = 0;                      // seconds on the window's monotonic clock
    std::optional<double> last_frame;    // when the last frame began; none before the first
    double refresh = 1.0 / 60.0;         // seconds per display refresh
    bool input = false;                  // an input arrived since the last frame began
    bool settle = false;                 // the last frame was drawn for an input
    std::optional<double> request;       // the earliest requested repaint
    double idle = 1.0;                   // the longest gap between frames
};

struct FrameWait {
    double seconds = 0;  // 0: draw now
    // Nothing that arrives in the meantime can bring the frame sooner: sleep, do not watch.
    bool fixed = false;
};

FrameWait frame_wait(const FrameDue& due);

// The rule's memory across frames.
class FramePacer {
public:
    explicit FramePacer(double refresh, double idle = 1.0) : refresh_(refresh), idle_(idle) {}

    void set_refresh(double refresh) { refresh_ = refresh; }
    double refresh() const { return refresh_; }
    std::optional<double> last_frame() const { return last_; }

    // A frame begins; `for_input` when an input arrived since the last one began. A frame
    // that begins less than half a refresh after the earliest moment it could counts as
    // begun at that moment: the sleep's own lateness then does not add up from frame to
    // frame, and a driver that holds the swap to the display's refresh keeps its slots.
    void frame_started(double now, bool for_input);
    FrameWait wait(double now, bool input, std::optional<double> request) const;
    // Whether a frame due at `now` is due for another thread's wake alone: no input, nor the
    // frame that settles one, no repaint requested by `now` (`request` without the wake),
    // not the idle tick, and not the first frame.
    bool due_for_wake_alone(double now, bool input, std::optional<double> request) const;

private:
    double refresh_;
    double idle_;
    std::optional<double> last_;
    bool settle_ = false;
};

// A frame begins on the window's clock: the pacer notes it, the wake flag and the repaint
// deadline are taken (what this frame draws asks again), and request_next_frame() learns the
// refresh.
void begin_paced_frame(FramePacer& pacer, double now, bool for_input);

// The kit's repaint deadline and the wake flag as one request time on the window's clock.
std::optional<double> kit_request(double now);
// The kit's repaint deadline alone on the window's clock.
std::optional<double> deadline_request(double now);

}  // namespace korvane::ui
