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
// Where the title stands: on its own line above the contents, or at the left of their first
// line (a band one line high needs no line of its own for it).
enum class PanelTitle { Above, Beside };

struct PanelMargins {
    float x;    // left and right
    float y;    // top and bottom
    float gap;  // under the title
};

PanelMargins panel_margins(PanelSize size);

// What a panel adds to the height of its contents (margins, title and the gap under it, the
// item spacing after it): known before the panel is drawn, so a page can share out its height
// in the same frame. Exact for a panel that starts at a whole pixel around contents of whole
// pixels.
float panel_chrome_height(PanelSize size = PanelSize::Normal, PanelTitle title = PanelTitle::Above);

// Unicode upper case.
std::string upper_case(std::string_view text);

// The title as shown: upper-cased (Unicode) while the look's headings are loud.
std::string panel_title_text(std::string_view title);

namespace detail {

class PanelScope {
public:
    PanelScope(std::string_view title, PanelSize size, PanelTitle place = PanelTitle::Above);
    ~PanelScope();
    PanelScope(const PanelScope&) = delete;
    PanelScope& operator=(const PanelScope&) = delete;

private:
    bool beside_ = false;

};

// Top of the inner area of the panel being drawn (for rows that measure their panels).
float current_panel_inner_top();

template <class F>
decltype(auto) run_panel(std::string_view title, PanelSize size, F&& contents, PanelTitle place = PanelTitle::Above) {
    PanelScope scope(title, size, place);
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

// The title at the left of the contents' first line.
template <class F>
decltype(auto) side_titled_panel(std::string_view title, F&& contents, PanelSize size = PanelSize::Normal) {
    return detail::run_panel(title, size, std::forward<F>(contents), PanelTitle::Beside);
}

template <class F>
decltype(auto) tight_panel(std::string_view title, F&& contents) {
    return detail::run_panel(title, PanelSize::Tight, std::forward<F>(contents));
}

}  // namespace korvane::widgets
