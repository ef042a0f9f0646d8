#pragma once

// Rows of two or three panels in equal columns that share one height: each frame the row
// keeps the tallest natural inner height of its panels under a key made of the row kind and
// the row id alone, and on the next frame pads every shorter panel to it at its bottom.
// Every row id names one row in the whole program.
//
//   auto [tyres, brakes] = widgets::panel_pair("telemetry-tyres",
//       "TYRES", [&] { ... }, "BRAKES", [&] { ... });
// A contents function returning void gives std::monostate in its slot.

#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace korvane::widgets {

namespace detail {

class RowScope {
public:
    RowScope(std::string_view key_word, std::string_view row_id, int columns);
    ~RowScope();
    RowScope(const RowScope&) = delete;
    RowScope& operator=(const RowScope&) = delete;

    // Draws column i's panel around body.
    void column(int i, std::string_view title, const std::function<void()>& body);

private:
    ImGuiID key_;
    float kept_;
    float tallest_ = 0.0f;
    int columns_;
    ImVec2 start_;
    float width_;
    float bottom_;
};

ImGuiID row_key(std::string_view key_word, std::string_view row_id);

template <class F>
using slot_t = std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, std::monostate, std::invoke_result_t<F>>;

template <class F>
void fill_slot(std::optional<slot_t<F>>& slot, F& contents) {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        contents();
        slot.emplace();
    } else {
        slot.emplace(contents());
    }
}

template <class T>
T take_slot(std::optional<T>& slot, const char* which) {
    if (!slot) {
        std::fprintf(stderr, "the %s panel ran\n", which);
        std::abort();
    }
    return std::move(*slot);
}

}  // namespace detail

template <class L, class R>
std::tuple<detail::slot_t<L>, detail::slot_t<R>> panel_pair(std::string_view row_id, std::string_view left_title,
                                                            L&& left, std::string_view right_title, R&& right) {
    std::optional<detail::slot_t<L>> a;
    std::optional<detail::slot_t<R>> b;
    {
        detail::RowScope row("panel-pair", row_id, 2);
        row.column(0, left_title, [&] { detail::fill_slot(a, left); });
        row.column(1, right_title, [&] { detail::fill_slot(b, right); });
    }
    return {detail::take_slot(a, "left"), detail::take_slot(b, "right")};
}

template <class L, class M, class R>
std::tuple<detail::slot_t<L>, detail::slot_t<M>, detail::slot_t<R>> panel_trio(
    std::string_view row_id, std::string_view left_title, L&& left, std::string_view middle_title, M&& middle,
    std::string_view right_title, R&& right) {
    std::optional<detail::slot_t<L>> a;
    std::optional<detail::slot_t<M>> b;
    std::optional<detail::slot_t<R>> c;
    {
        detail::RowScope row("panel-trio", row_id, 3);
        row.column(0, left_title, [&] { detail::fill_slot(a, left); });
        row.column(1, middle_title, [&] { detail::fill_slot(b, middle); });
        row.column(2, right_title, [&] { detail::fill_slot(c, right); });
    }
    return {detail::take_slot(a, "left"), detail::take_slot(b, "middle"), detail::take_slot(c, "right")};
}

}  // namespace korvane::widgets
