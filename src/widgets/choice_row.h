#pragma once

// A row of the program's buttons, one per choice, the current one drawn primary and the
// others secondary; it wraps when the area is too narrow. A click on another choice answers
// its index; a click on the current one answers nothing, so nothing is saved.
//
//   if (auto i = widgets::choice_buttons(labels, static_cast<std::size_t>(value))) value = E(*i);

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace korvane::widgets {

std::optional<std::size_t> choice_buttons(std::span<const std::string_view> labels, std::size_t current);

// One choice of such a row: filled while it is the chosen one, outlined otherwise (faded and
// deaf while `enabled` is off). True when a choice that is not the chosen one is clicked.
// The chosen one also carries a tick, so it does not read as a primary action such as TURN ON.
bool choice_button(std::string_view caption, bool chosen, bool enabled = true);
// Its width: the chosen one's is wider by the tick's room.
float choice_button_width(std::string_view caption, bool chosen);

}  // namespace korvane::widgets
