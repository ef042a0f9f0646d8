#include "ui/typed_text.h"

#include <imgui.h>

#include <deque>
#include <utility>

namespace korvane::ui {
namespace {

// A frame holds at most a few; the bound keeps a frame that never ends from growing it.
constexpr std::size_t max_pending = 256;

// One character of UTF-8 at the front of the text and its length; a bad byte is U+FFFD alone.
std::pair<char32_t, std::size_t> decode(std::string_view t) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char lead = b(0);
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > t.size()) return {0xFFFD, 1};
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {0xFFFD, 1};
        c = (c << 6) | (b(i) & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0xFFFD, 1};
    return {c, n};
}

std::deque<char32_t>& pending() {
    static std::deque<char32_t> queue;
    return queue;
}

}  // namespace

void note_typed_character(char32_t c) {
    if (c > 0xFFFF && c <= 0x10FFFF && pending().size() < max_pending) pending().push_back(c);
}

void add_typed_text(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [c, used] = decode(utf8.substr(i));
        i += used;
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(c));
        note_typed_character(c);
    }
}

std::optional<char32_t> take_wide_character() {
    if (pending().empty()) return std::nullopt;
    const char32_t c = pending().front();
    pending().pop_front();
    return c;
}

void clear_wide_characters() { pending().clear(); }

}  // namespace korvane::ui
