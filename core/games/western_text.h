#pragma once

// Files that the game's community tools saved in a Western Windows code page (an author
// name in a setup, an older car pack's ui_car.json) hold bytes that are not UTF-8.

#include <string>
#include <string_view>

namespace korvane::games {

// The text as UTF-8: valid UTF-8 sequences stay as they are, any other byte is read as
// Windows-1252 (0x80–0x9F as that code page's letters and marks; its five unassigned bytes
// become U+FFFD).
std::string western_text_as_utf8(std::string_view bytes);

}  // namespace korvane::games
