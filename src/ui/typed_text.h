#pragma once

// Typed characters beyond U+FFFF. ImGui keeps its character queue in 16 bits, so such a
// character reaches io.InputQueueCharacters as U+FFFD; the window layer also hands it here, and
// a text widget of our own puts each U+FFFD of the queue back as the next of these. Window
// thread only; emptied after every frame.
//
//   ui::add_typed_text("a😀");           // both queues, as a key press would
//   char32_t c = ui::take_wide_character().value_or(0xFFFD);

#include <optional>
#include <string_view>

namespace korvane::ui {

// A character the platform delivered (the window layer's character callback): kept when it
// lies beyond U+FFFF. ImGui's own queue is fed by its backend.
void note_typed_character(char32_t c);
// UTF-8 text typed this frame into ImGui's queue and, for the wide characters, this one.
void add_typed_text(std::string_view utf8);
// The oldest wide character of this frame not yet taken.
std::optional<char32_t> take_wide_character();
void clear_wide_characters();

}  // namespace korvane::ui
