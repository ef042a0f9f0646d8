// The statement pass: the dispatch of every line and the statements themselves.

#include <algorithm>
#include <charconv>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "kvl/compile.h"
#include "kvl/document.h"
#include "kvl/panel_lines.h"
#include "kvl/unicode.h"

namespace korvane::kvl {
namespace {

struct Pass {
    DocumentStatements out;
    LetTable lets;
    std::vector<std::string> slot_names;
    std::size_t budget = max_document_substitution;

    UserScreen& screen() { return out.screens.back(); }
    UserPanel* panel() { return screen().panels.empty() ? nullptr : &screen().panels.back(); }
};

using Outcome = std::expected<void, std::string>;

std::unexpected<std::string> fail(std::string message) { return std::unexpected(std::move(message)); }

std::string_view unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return trim_unicode(text.substr(1, text.size() - 2));
    return text;
}

// A new screen, or the current one renamed while it has no panels yet.
void start_screen(Pass& p, std::string name, std::optional<std::string> replaces, std::optional<std::string> sub_tab,
                  bool keep_replaces) {
    UserScreen& current = p.screen();
    if (current.panels.empty()) {
        current.name = std::move(name);
        current.named = true;
        if (!keep_replaces) {
            current.replaces = std::move(replaces);
            current.replaces_sub_tab = std::move(sub_tab);
        }
        return;
    }
    UserScreen next;
    next.name = std::move(name);
    next.replaces = std::move(replaces);
    next.replaces_sub_tab = std::move(sub_tab);
    next.columns = current.columns;
    next.named = true;
    p.out.screens.push_back(std::move(next));
}

Outcome screen_statement(Pass& p, std::string_view rest) {
    const std::string_view name = unquoted(rest);
    if (name.empty()) return fail("a screen needs a name — it is the tab");
    start_screen(p, std::string(name), std::nullopt, std::nullopt, true);
    return {};
}

Outcome instead_statement(Pass& p, std::string_view rest) {
    if (rest.starts_with("of")) rest = trim_unicode(rest.substr(2));
    rest = unquoted(rest);
    const auto slash = rest.find('/');
    const std::string_view tab = trim_unicode(rest.substr(0, slash));
    std::optional<std::string_view> sub_tab;
    if (slash != std::string_view::npos) sub_tab = trim_unicode(rest.substr(slash + 1));
    if (tab.empty()) return fail("write `instead of DASHBOARD` — the name of a tab the program has");
    const std::vector<std::string>* sub_tabs = find_builtin_tab(tab);
    if (sub_tabs == nullptr) {
        std::vector<std::string_view> titles;
        for (const BuiltinTab& t : builtin_tabs()) titles.push_back(t.title);
        return fail(fmt::format("there is no `{}` to stand in for. The tabs are: {}", tab, fmt::join(titles, ", ")));
    }
    std::string label(tab);
    if (!sub_tab) {
        if (!sub_tabs->empty()) {
            return fail(fmt::format("{0} is {1} sub-tabs — name one, as `instead of {0} / {2}`", tab, sub_tabs->size(),
                                    sub_tabs->front()));
        }
    } else if (std::ranges::find(*sub_tabs, *sub_tab) != sub_tabs->end()) {
        label = fmt::format("{} / {}", tab, *sub_tab);
    } else if (sub_tabs->empty()) {
        return fail(fmt::format("{0} has no sub-tabs — write `instead of {0}`", tab));
    } else {
        return fail(fmt::format("{} has no `{}`. Its sub-tabs are: {}", tab, *sub_tab, fmt::join(*sub_tabs, ", ")));
    }
    start_screen(p, std::move(label), std::string(tab),
                 sub_tab ? std::optional<std::string>(std::string(*sub_tab)) : std::nullopt, false);
    return {};
}

Outcome columns_statement(Pass& p, std::string_view rest) {
    std::string_view digits = rest;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint64_t n = 0;
    const bool plain = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (!plain || ec != std::errc{} || n < 1 || n > 4) return fail("columns takes a number from 1 to 4");
    p.screen().columns = static_cast<unsigned>(n);
    return {};
}

Outcome panel_statement(Pass& p, std::string_view rest) {
    if (rest.empty()) return fail("a panel needs a heading");
    p.screen().panels.push_back({std::string(rest), {}, PanelKind::Panel, default_canvas_height});
    return {};
}

Outcome paint_statement(Pass& p, std::string_view rest) {
    if (rest.empty()) return fail("a canvas needs a heading");
    std::string_view heading = rest;
    float height = default_canvas_height;
    std::size_t space = std::string_view::npos;
    std::size_t after_space = 0;
    for (std::size_t i = 0; i < rest.size();) {
        const Utf8Char c = utf8_char_at(rest, i);
        if (is_white_space(c.code)) {
            space = i;
            after_space = c.end;
        }
        i = c.end;
    }
    if (space != std::string_view::npos) {
        if (const auto number = read_statement_number(trim_unicode(rest.substr(after_space)))) {
            if (!(*number >= 40.0f && *number <= 1000.0f)) return fail("a canvas is between 40 and 1000 tall");
            heading = trim_unicode(rest.substr(0, space));
            height = *number;
            if (heading.empty()) return fail("a canvas needs a heading");
        }
    }
    p.screen().panels.push_back({std::string(heading), {}, PanelKind::Canvas, height});
    return {};
}

struct Assignment {
    std::string_view name;
    std::string_view value;
};

std::optional<Assignment> split_first_equals(std::string_view rest) {
    const auto eq = rest.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Assignment{trim_unicode(rest.substr(0, eq)), trim_unicode(rest.substr(eq + 1))};
}

Outcome let_statement(Pass& p, std::string_view rest) {
    constexpr std::string_view usage = "a name is given like this: `let grip = a formula`";
    const auto parts = split_first_equals(rest);
    if (!parts) return fail(std::string(usage));
    auto text = p.lets.substitute(parts->value, p.budget);
    if (!text) return fail(std::string(text.error()));
    if (parts->name.empty() || text->empty()) return fail(std::string(usage));
    if (auto clash = name_clash_message(parts->name, p.lets.lets(), p.out.slots)) return fail(std::move(*clash));
    if (auto compiled = compile_formula(*text, p.slot_names); !compiled) {
        return fail(fmt::format("{}: {}", parts->name, formula_error_plain_text(compiled.error())));
    }
    p.lets.define(std::string(parts->name), std::move(*text));
    return {};
}

Outcome state_statement(Pass& p, std::string_view rest) {
    constexpr std::string_view usage = "a slot is declared like this: `state fastest = 0`";
    const auto parts = split_first_equals(rest);
    if (!parts || parts->name.empty()) return fail(std::string(usage));
    if (auto clash = name_clash_message(parts->name, p.lets.lets(), p.out.slots)) return fail(std::move(*clash));
    const auto value = read_statement_number(parts->value);
    if (!value) return fail("a slot starts at a number — `state fastest = 0`");
    p.out.slots.push_back({std::string(parts->name), *value});
    p.slot_names.emplace_back(parts->name);
    return {};
}

Outcome remember_statement(Pass& p, std::string_view rest, std::uint64_t line) {
    const auto parts = split_first_equals(rest);
    if (!parts) {
        return fail("something is written into a slot like this: `remember fastest = max(fastest, speed)`");
    }
    auto text = p.lets.substitute(parts->value, p.budget);
    if (!text) return fail(std::string(text.error()));
    const auto slot = std::ranges::find(p.slot_names, parts->name);
    if (slot == p.slot_names.end()) {
        return fail(fmt::format("there is no slot called `{0}` — declare it first with `state {0} = 0`", parts->name));
    }
    if (text->empty()) return fail(fmt::format("`remember {}` has nothing after the `=`", parts->name));
    if (auto compiled = compile_formula(*text, p.slot_names); !compiled) {
        return fail(fmt::format("{}: {}", parts->name, formula_error_plain_text(compiled.error())));
    }
    const auto index = static_cast<std::size_t>(slot - p.slot_names.begin());
    p.out.remembers.push_back({std::move(*text), index, line});
    return {};
}

Outcome quoted_statement(std::optional<std::string>& target, std::string_view keyword, std::string_view rest) {
    const std::string_view value = unquoted(rest);
    if (value.empty()) return fail(fmt::format("`{0}` takes something in quotes — `{0} \"…\"`", keyword));
    target = std::string(value);
    return {};
}

std::optional<MarkWord> find_mark(std::string_view word) {
    const auto marks = mark_words();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i].word == word) return static_cast<MarkWord>(i);
    }
    return std::nullopt;
}

Outcome panel_line(Pass& p, std::string_view line, std::string_view first, std::string_view rest,
                   std::uint64_t number) {
    UserPanel* panel = p.panel();
    const LineContext context{&p.lets, p.out.slots, p.slot_names, panel, number, &p.budget};
    std::expected<PanelLine, std::string> read;
    if (const auto mark = find_mark(first)) {
        read = read_mark(*mark, rest, context);
    } else if (panel != nullptr && panel->kind == PanelKind::Canvas) {
        std::vector<std::string_view> words;
        for (const MarkUsage& m : mark_words()) words.push_back(m.word);
        return fail(fmt::format("`{}` is not something you can draw. On a canvas the lines are: {}", line,
                                fmt::join(words, ", ")));
    } else if (line.starts_with('"')) {
        read = read_sentence(line, context);
    } else if (split_at_assignment(line)) {
        read = read_row(line, context);
    } else {
        return fail(fmt::format("`{}` is none of: a row, a sentence in quotes, screen, panel, columns, let", line));
    }
    if (!read) return fail(std::move(read.error()));
    if (panel == nullptr) return fail("this is not inside a panel — write `panel SOMETHING` above it");
    panel->lines.push_back(std::move(*read));
    return {};
}

Outcome read_line(Pass& p, std::string_view line, std::uint64_t number) {
    std::string_view first = line;
    std::string_view rest;
    for (std::size_t i = 0; i < line.size();) {
        const Utf8Char c = utf8_char_at(line, i);
        if (is_white_space(c.code)) {
            first = line.substr(0, i);
            rest = trim_unicode(line.substr(c.end));
            break;
        }
        i = c.end;
    }
    if (first == "screen") return screen_statement(p, rest);
    if (first == "instead") return instead_statement(p, rest);
    if (first == "columns") return columns_statement(p, rest);
    if (first == "panel") return panel_statement(p, rest);
    if (first == "paint") return paint_statement(p, rest);
    if (first == "let") return let_statement(p, rest);
    if (first == "state") return state_statement(p, rest);
    if (first == "remember") return remember_statement(p, rest, number);
    if (first == "module") return quoted_statement(p.out.module_name, first, rest);
    if (first == "about") return quoted_statement(p.out.about, first, rest);
    return panel_line(p, line, first, rest, number);
}

}  // namespace

DocumentStatements read_statements(std::string_view text) {
    Pass p;
    p.out.screens.push_back({"YOURS", {}, std::nullopt, std::nullopt, 1, false});
    std::uint64_t number = 0;
    for (std::string_view raw : document_lines(text)) {
        ++number;
        const std::string_view line = trim_unicode(raw);
        if (line.empty() || line.starts_with('#')) continue;
        if (auto done = read_line(p, line, number); !done) p.out.lines_not_read.push_back({number, std::move(done.error())});
    }
    return std::move(p.out);
}

}  // namespace korvane::kvl
