#include "studio/lay_out.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <vector>

#include "kvl/document.h"
#include "kvl/panel_lines.h"
#include "kvl/unicode.h"

namespace korvane::studio {
namespace {

constexpr std::array<std::string_view, 10> statement_words = {"let",   "panel",  "paint",  "about",   "state",
                                                              "screen", "module", "instead", "columns", "remember"};
constexpr std::array<std::string_view, 4> section_words = {"panel", "instead", "screen", "module"};

bool one_of(std::string_view word, std::span<const std::string_view> words) {
    for (std::string_view w : words) {
        if (w == word) return true;
    }
    return false;
}

bool starts_section(std::string_view trimmed) { return one_of(kvl::first_word(trimmed), section_words); }

std::string_view trim_end(std::string_view text) {
    while (!text.empty()) {
        const kvl::Utf8Char c = kvl::utf8_char_before(text, text.size());
        if (!kvl::is_white_space(c.code)) break;
        text = text.substr(0, c.start);
    }
    return text;
}

std::size_t character_count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i = kvl::utf8_char_at(text, i).end) ++n;
    return n;
}

// Whether byte `at` lies between double quotes.
bool inside_quotes(std::string_view text, std::size_t at) {
    bool inside = false;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '"') inside = !inside;
    }
    return inside;
}

// The row's label and formula as the layout aligns them: none for a sentence, for a line
// without an assignment, and for an "=" that stands inside quotes (which belongs to words).
std::optional<std::pair<std::string_view, std::string_view>> layout_assignment(std::string_view trimmed) {
    if (trimmed.empty() || trimmed.front() == '"') return std::nullopt;
    auto split = kvl::split_at_assignment(trimmed);
    if (!split) return std::nullopt;
    if (inside_quotes(trimmed, split->first.size())) return std::nullopt;
    return split;
}

std::size_t label_width(std::string_view trimmed) {
    const auto split = layout_assignment(trimmed);
    return split ? character_count(trim_end(split->first)) : 0;
}

struct Line {
    std::string_view text;
    LineKind kind = LineKind::Blank;
    LineKind layout = LineKind::Blank;
    std::size_t width = 0;
};

}  // namespace

LineKind line_kind(std::string_view trimmed) {
    if (trimmed.empty()) return LineKind::Blank;
    if (trimmed.front() == '#') return LineKind::Comment;
    if (one_of(kvl::first_word(trimmed), statement_words)) return LineKind::Statement;
    return LineKind::Row;
}

std::string lay_out_document(std::string_view text) {
    std::vector<Line> lines;
    for (std::string_view raw : kvl::document_lines(text)) {
        Line l;
        l.text = kvl::trim_unicode(raw);
        l.kind = line_kind(l.text);
        lines.push_back(l);
    }
    // A comment belongs to what comes after it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].layout = lines[i].kind;
        if (lines[i].kind != LineKind::Comment) continue;
        lines[i].layout = LineKind::Statement;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[j].kind == LineKind::Statement || lines[j].kind == LineKind::Row) {
                lines[i].layout = lines[j].kind;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].layout != LineKind::Row || lines[i].kind != LineKind::Row) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t width = 0;
        while (end < lines.size() && lines[end].kind == LineKind::Row) width = std::max(width, label_width(lines[end++].text));
        for (std::size_t j = i; j < end; ++j) lines[j].width = width;
        i = end;
    }

    std::string out;
    std::size_t written = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == LineKind::Blank) continue;
        bool space_above = starts_section(l.text);
        if (!space_above && l.kind == LineKind::Comment) {
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].kind == LineKind::Blank) continue;
                space_above = starts_section(lines[j].text);
                break;
            }
        }
        if (space_above && written > 0) out += '\n';
        if (l.layout == LineKind::Row) out += "  ";
        const auto split = l.kind == LineKind::Row ? layout_assignment(l.text) : std::nullopt;
        if (split && l.width != 0) {
            const std::string_view label = trim_end(split->first);
            out += label;
            out.append(l.width - std::min(l.width, character_count(label)), ' ');
            out += " = ";
            out += kvl::trim_unicode(split->second);
        } else {
            out += l.text;
        }
        out += '\n';
        ++written;
    }
    return out;
}

std::string keep_report(const kvl::ScreenDocument& document, bool laid_out) {
    std::size_t tabs = 0, panels = 0, things = 0;
    for (const kvl::UserScreen& s : document.statements.screens) {
        if (s.named && !s.replaces_sub_tab) ++tabs;
        panels += s.panels.size();
        for (const kvl::UserPanel& p : s.panels) things += p.lines.size();
    }
    return fmt::format("Kept{}. {} tabs, {} panels, {} things on them.", laid_out ? " and laid out" : "", tabs, panels,
                       things);
}

}  // namespace korvane::studio
