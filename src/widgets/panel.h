#pragma once

// The titled panel every screen lays its content out in. It draws into the current ImGui
// window at the layout cursor, across the available width, and returns what its contents
// return. Its id is the area's next automatic id (ui/area.h): a panel keeps its hover glow
// and reveal while the screen draws the same widgets before it.
//
//   widgets::panel("TYRES", [&] { widgets::grid_row("FL", "27.5 psi"); });
//   float h = widgets::tight_panel("SPEED", [&] { return plot(...); });

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace korvane::widgets {

enum class PanelSize { Normal, Tight };

struct PanelMargins {
    float x;    // left and right
    float y;    // top and bottom
    float gap;  // under the title
};

PanelMargins panel_margins(PanelSize size);

// What a panel adds to the height of its contents, the item spacing after it included: known
// before the panel is drawn, so a page can size its contents to fit in the same frame. Exact
// for a panel that starts at a whole pixel around contents of whole pixels.
float panel_chrome_height(PanelSize size);

// Unicode upper case.
std::string upper_case(std::string_view text);

// The title as shown: upper-cased (Unicode) while the look's headings are loud.
std::string panel_title_text(std::string_view title);

namespace detail {

class PanelScope {
public:
    PanelScope(std::string_view title, PanelSize size);
    ~PanelScope();
    PanelScope(const PanelScope&) = delete;
    PanelScope& operator=(const PanelScope&) = delete;

};

// Top of the inner area of the panel being drawn (for rows that measure their panels).
float current_panel_inner_top();

template <class F>
decltype(auto) run_panel(std::string_view title, PanelSize size, F&& contents) {
    PanelScope scope(title, size);
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(contents)();
    } else {
        return std::forward<F>(contents)();
    }
}

}  // namespace detail

template <class F>
decltype(auto) panel(std::string_view title, F&& contents) {
    return detail::run_panel(title, PanelSize::Normal, std::forward<F>(contents));
}

template <class F>
decltype(auto) tight_panel(std::string_view title, F&& contents) {
    return detail::run_panel(title, PanelSize::Tight, std::forward<F>(contents));
}

}  // namespace korvane::widgets
