#pragma once

// Drawing one screen of a compiled document into the current area: its panels in rows of
// columns, each panel's lines or canvas, the lines that could not be read, and a hint while
// the screen is empty. Runs on copies only; nothing here takes the state lock.

#include <cstddef>
#include <span>
#include <string_view>

#include "kvl/document_files.h"
#include "kvl/slots.h"
#include "telemetry/sample.h"

namespace korvane::kvl {

inline constexpr std::string_view nothing_yet_note =
    "This screen is whatever you write in STUDIO → SCREENS. There is an example there already — change a line of "
    "it and come back.";

// `sample` is null before the first reading. A `title` action drawn on the tab's own screen
// renames the tab.
void draw_screen(UserScreenTab& tab, std::size_t screen_index, const Sample* sample, SlotStore& store);

// An explanation paragraph at 11 points × text scale, wrapped at the area's width.
void note_text(std::string_view text);

// A canvas panel's marks in an area as wide as the panel and `height` points high.
void draw_canvas(const UserPanel& panel, std::span<const CompiledPanelLine> lines, const UserScreenTab& tab,
                 const Sample* sample, std::span<const float> values);

}  // namespace korvane::kvl
