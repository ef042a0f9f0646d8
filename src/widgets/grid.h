#pragma once

// Grid rows and text lines: the two-column grids of a small weak label and a larger value
// that most panel bodies are. A grid is an ImGui table the caller opens (begin_grid is a
// convenience); each helper fills the next cells, and "ends the row" so the next cell starts
// a new one. Outside a table the cells of a row are laid out side by side.
//
//   if (widgets::begin_grid("tyres", 2)) {
//       widgets::grid_header_row({"WHEEL", "PRESSURE"});
//       widgets::grid_row("FL", "27.5 psi");
//       widgets::missing_value_label(); widgets::end_grid_row();
//       widgets::end_grid();
//   }
// Car class names: car_class_name() in telemetry/car_class.h.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "ui/text.h"

namespace korvane::widgets {

// Column and row spacing are the gaps between cells, in px.
bool begin_grid(std::string_view id, int columns, float column_spacing = 12.0f, float row_spacing = 4.0f,
                bool striped = false);
void end_grid();

// Moves to the grid's next cell (after an ended row: the first cell of a new row).
void grid_cell();
void end_grid_row();

void grid_row(std::string_view label, std::string value);
// The next cell holding a label at 11, weak, on the baseline of a value in value_style.
void grid_label_cell(std::string_view label, const ui::TextStyle& value_style);
void grid_header_row(std::initializer_list<std::string_view> headings);
void grid_header_row(std::span<const std::string_view> headings);
// Each text in its own cell at 11, weak; then the end of the row.
void show_small_lines(std::span<const std::string> texts);
// "—" at 14, weak, in the next cell.
void missing_value_label();
// The text at 14 in the normal colour, in the next cell (or line).
void show_body_text(std::string text);

}  // namespace korvane::widgets
