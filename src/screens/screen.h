#pragma once

// One top-level screen of the window. The application owns an ordered list of
// them; the tab row shows their titles and the frame draws the chosen one each
// frame, on the window thread only.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct LiveState;
struct AppConfig;

// What a screen shows of the live state, summed up in one number (shown_reading_key).
class ReadingKey {
public:
    ReadingKey& add(std::uint64_t v) {
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xBF58476D1CE4E5B9ull;
        return *this;
    }
    ReadingKey& add(std::string_view text) {
        std::uint64_t t = 0xCBF29CE484222325ull;
        for (const char c : text) t = (t ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        return add(t).add(text.size());
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0;
};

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
    // What the screen's current tab shows of the live state, summed up: a frame that a reading
    // alone asks for is not built while it, and the rest of the window's live parts, stay the
    // same. None (the default): the screen shows live figures and is drawn for every reading.
    // Called with the live state's lock held.
    virtual std::optional<std::uint64_t> shown_reading_key(const LiveState&) const { return std::nullopt; }
    // Whether the screen shows the engineer's top finding itself, so the call-out line above
    // it would only say it twice.
    virtual bool shows_top_finding() const { return false; }
    // The line under the screen's entry in the menu of tabs that came from modules; none: the
    // module's own summary.
    virtual std::optional<std::string> menu_line() const { return std::nullopt; }
    // Settings saved during the run: a screen that keeps a copy of them takes the new ones.
    virtual void take_saved_settings(const AppConfig&) {}

    // What the user changed here and has not saved, as a line for the question asked before
    // the window closes; none while nothing is.
    virtual std::optional<std::string> unsaved_changes() const { return std::nullopt; }
    // Saves those changes; the reason, in a line, when it could not.
    virtual std::expected<void, std::string> save_unsaved() { return {}; }
    // This screen was built again (a module change) in place of `before`, which had the same
    // title: it takes over what the user had open there and not yet saved.
    virtual void take_over(Screen& /*before*/) {}
    // The window is about to close: the last chance to put away what is kept without asking.
    virtual void closing() {}
};

}  // namespace korvane
