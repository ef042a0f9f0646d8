#pragma once

// What the program's own title bar and edges ask of the window. The window
// layer carries them out (moving and resizing by following the pointer, since
// the window framework cannot hand a drag over to the system).

#include "app/chrome_geometry.h"

namespace korvane {

class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    virtual void start_move() = 0;
    virtual void begin_resize(WindowEdge edge) = 0;
    virtual void set_maximised(bool maximised) = 0;
    virtual void set_minimised() = 0;
    virtual void close() = 0;
    // An unknown state counts as not maximised.
    virtual bool maximised() const = 0;
};

}  // namespace korvane
