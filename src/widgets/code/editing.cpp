#include "widgets/code/editing.h"

#include <algorithm>

#include "kvl/unicode.h"

namespace korvane::widgets::code {
namespace {

std::size_t cursor_or_end(std::string_view text, std::optional<std::size_t> cursor) {
    return character_boundary(text, cursor.value_or(text.size()));
}

std::size_t line_start(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    const std::size_t brk = text.rfind('\n', at - 1);
    return brk == std::string_view::npos ? 0 : brk + 1;
}

bool only_white_space(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const kvl::Utf8Char c = kvl::utf8_char_at(text, i);
        if (!kvl::is_white_space(c.code)) return false;
        i = c.end;
    }
    return true;
}

}  // namespace

std::size_t byte_offset_of(std::string_view text, std::size_t character_index) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < character_index && at < text.size(); ++n) at = kvl::utf8_char_at(text, at).end;
    return at;
}

std::size_t character_index_of(std::string_view text, std::size_t byte_offset) {
    byte_offset = std::min(byte_offset, text.size());
    std::size_t count = 0;
    for (std::size_t at = 0; at < byte_offset; at = kvl::utf8_char_at(text, at).end) ++count;
    return count;
}

std::size_t character_boundary(std::string_view text, std::size_t byte_offset) {
    byte_offset = std::min(byte_offset, text.size());
    // The walk from the line's start decides where characters begin (a bad byte is one of its own).
    std::size_t at = line_start(text, byte_offset);
    while (at < byte_offset) {
        const std::size_t next = kvl::utf8_char_at(text, at).end;
        if (next > byte_offset) break;
        at = next;
    }
    return at;
}

std::size_t indent_at_cursor(std::string& text, std::optional<std::size_t> cursor) {
    const std::size_t at = cursor_or_end(text, cursor);
    text.insert(at, "  ");
    return at + 2;
}

std::optional<std::size_t> outdent_line(std::string& text, std::optional<std::size_t> cursor) {
    const std::size_t at = cursor_or_end(text, cursor);
    const std::size_t start = line_start(text, at);
    if (text.compare(start, 2, "  ") != 0) return std::nullopt;
    text.erase(start, 2);
    return std::max(at >= 2 ? at - 2 : 0, start);
}

std::size_t break_line(std::string& text, std::optional<std::size_t> cursor) {
    const std::size_t at = cursor_or_end(text, cursor);
    const std::size_t start = line_start(text, at);
    const std::string_view before = std::string_view(text).substr(start, at - start);
    if (!before.empty() && only_white_space(before)) {
        text.replace(start, at - start, "\n");
        return start + 1;
    }
    const std::size_t indent = std::min(before.find_first_not_of(" \t"), before.size());
    std::string inserted = "\n";
    inserted.append(before.substr(0, indent));
    const std::string_view word = kvl::first_word(before);
    if (word == "panel" || word == "paint") inserted += "  ";
    text.insert(at, inserted);
    return at + inserted.size();
}

std::size_t insert_line_below(std::string& text, std::optional<std::size_t> cursor, std::string_view line) {
    std::size_t at = cursor_or_end(text, cursor);
    at = std::min(text.find('\n', at), text.size());
    std::string inserted;
    if (at != 0 && text[at - 1] != '\n') inserted = "\n";
    inserted.append(line);
    text.insert(at, inserted);
    return at + inserted.size();
}

std::size_t replace_word(std::string& text, std::size_t start, std::size_t end, std::string_view name) {
    end = std::min(end, text.size());
    start = std::min(start, end);
    text.replace(start, end - start, name);
    return start + name.size();
}

std::size_t line_count(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

ListOutcome list_keys(std::size_t lit, std::size_t shown, ListKeys keys) {
    ListOutcome out;
    if (shown == 0) return out;
    if (keys.down) lit = (lit + 1) % shown;
    if (keys.up) lit = (lit + shown - 1) % shown;
    out.take = keys.tab && !keys.escape;
    out.lit = keys.escape ? 0 : std::min(lit, shown - 1);
    return out;
}

}  // namespace korvane::widgets::code
