#pragma once

// Showing a frame by copying boxes of the back buffer to the window, leaving the back buffer as
// it is: the next frame starts from this one, so only what changed need be drawn again
// (ui/partial_repaint.h). Where the window system has no such copy, frames are swapped whole.

#include <vector>

#include "ui/partial_repaint.h"

namespace korvane::ui {

class FrontCopy {
public:
    // For the window of the current GL context; not available() where the copy is missing.
    static FrontCopy for_current_context();

    bool available() const { return copy_ != nullptr; }
    // Copies the boxes, cut to the framebuffer's current size; no box, no call.
    void show(const std::vector<PixelBox>& boxes, int framebuffer_width, int framebuffer_height) const;

private:
    void (*copy_)() = nullptr;  // the window system's copy, as it was looked up
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace korvane::ui
