#pragma once

// The code editor's editing rules as plain functions over (text, cursor): two-space
// indentation with Tab and Shift+Tab, Enter keeping a line's indentation, a whole line put in
// under the cursor, a completion replacing its word, and the walk between character indices
// and byte offsets. Cursors are byte offsets on character boundaries; none means "no cursor
// stored", which the rules read as the text's end. No window needed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::widgets::code {

// The byte offset of the character with this index; the text's length at or past the last.
std::size_t byte_offset_of(std::string_view text, std::size_t character_index);
// The number of characters that begin before the offset (clamped to the text's length).
std::size_t character_index_of(std::string_view text, std::size_t byte_offset);
// The offset moved back to the start of the character it falls in, clamped to the text.
std::size_t character_boundary(std::string_view text, std::size_t byte_offset);

// Tab: two spaces at the cursor. Answers the cursor after them.
std::size_t indent_at_cursor(std::string& text, std::optional<std::size_t> cursor);
// Shift+Tab: two spaces off the start of the cursor's line; none when the line does not start
// with two (the text is then unchanged).
std::optional<std::size_t> outdent_line(std::string& text, std::optional<std::size_t> cursor);
// Enter: a line break keeping the indentation, two spaces deeper under `panel` and `paint`;
// a line holding only white space before the cursor loses it and the new line starts bare.
std::size_t break_line(std::string& text, std::optional<std::size_t> cursor);
// A whole line put in directly under the cursor's line (filling it when it is empty), or
// appended when there is no cursor. Answers the cursor after the inserted text.
std::size_t insert_line_below(std::string& text, std::optional<std::size_t> cursor, std::string_view line);
// The whole word [start, end) replaced by the name; the cursor after the name.
std::size_t replace_word(std::string& text, std::size_t start, std::size_t end, std::string_view name);

// Lines as the pieces between line breaks: an empty text is one line, a final break adds an
// empty last line.
std::size_t line_count(std::string_view text);

// The completion list's keys of one frame.
struct ListKeys {
    bool down = false;
    bool up = false;
    bool tab = false;
    bool escape = false;
};
struct ListOutcome {
    std::size_t lit = 0;
    bool take = false;  // Tab takes the lit entry
};
ListOutcome list_keys(std::size_t lit, std::size_t shown, ListKeys keys);

}  // namespace korvane::widgets::code
