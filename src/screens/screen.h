#pragma once

// One top-level screen of the window. The application owns an ordered list of
// them; the tab row shows their titles and the frame draws the chosen one each
// frame, on the window thread only.

#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct LiveState;
struct AppConfig;

class Screen {
public:
    virtual ~Screen() = default;

    // Shown on the screen's tab and used to find the screen again (exact text).
    virtual std::string title() const = 0;
    // The screen's own sub-tabs, in order; empty when it has none.
    virtual std::vector<std::string> tabs() const = 0;
    // The title of the built-in screen this one stands in for, if any.
    virtual std::optional<std::string> replaces() const = 0;
    // Chooses a sub-tab; an index past the list is ignored (GUIDE clamps).
    virtual void set_tab(unsigned index) = 0;
    // Draws one frame into the current ImGui window, which the frame gives the
    // screen as its area.
    virtual void ui(LiveState& live) = 0;
    // Settings saved during the run: a screen that keeps a copy of them takes the new ones.
    virtual void take_saved_settings(const AppConfig&) {}
};

}  // namespace korvane
