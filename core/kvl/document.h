#pragma once

// The statement pass over a screen document: one walk over its lines that builds the outline
// (screens, panels and canvases, their lines, slots and their updates, the module name and
// about text). Every formula is tried on the spot and kept as text. A line that cannot be read
// gives one message with its line number and changes nothing; the pass never fails.

#include <cstdint>
#include <functional>
#include <map>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "kvl/colour_words.h"
#include "kvl/words.h"

namespace korvane::kvl {

enum class PanelLineKind : std::uint8_t { Number = 0, Bar = 1, LapLine = 2, Sentence = 3, Mark = 4 };

enum class MarkWord : std::uint8_t { Dot = 0, Line, Box, Ring, Arc, Text, Path, Here };
inline constexpr std::uint8_t no_mark = 255;

struct MarkUsage {
    std::string_view word;
    std::string_view usage;
    std::uint8_t least;
    std::uint8_t most;
};

std::span<const MarkUsage, 8> mark_words();

struct PanelLine {
    std::string label;
    std::string unit;
    std::string formula;
    std::vector<SentencePiece> pieces;
    std::vector<std::string> numbers;
    std::string condition;
    std::optional<ColourWord> colour;
    float low = 0.0f;
    float high = 1.0f;
    std::uint64_t line = 0;
    PanelLineKind kind = PanelLineKind::Number;
    std::uint8_t mark = no_mark;
};

enum class PanelKind : std::uint8_t { Panel = 0, Canvas = 1 };

inline constexpr float default_canvas_height = 160.0f;

struct UserPanel {
    std::string heading;
    std::vector<PanelLine> lines;
    PanelKind kind = PanelKind::Panel;
    float height = default_canvas_height;
};

struct UserScreen {
    std::string name;
    std::vector<UserPanel> panels;
    std::optional<std::string> replaces;
    std::optional<std::string> replaces_sub_tab;
    unsigned columns = 1;
    bool named = false;
};

struct SlotDeclaration {
    std::string name;
    float initial = 0.0f;
};

struct RememberStatement {
    std::string formula;
    std::size_t slot = 0;
    std::uint64_t line = 0;
};

struct LineNotRead {
    std::uint64_t line = 0;
    std::string message;

    friend bool operator==(const LineNotRead&, const LineNotRead&) = default;
};

struct DocumentStatements {
    std::vector<UserScreen> screens;
    std::vector<SlotDeclaration> slots;
    std::vector<RememberStatement> remembers;
    std::vector<LineNotRead> lines_not_read;
    std::optional<std::string> module_name;
    std::optional<std::string> about;
};

struct LetDefinition {
    std::string name;
    std::string text;
};

DocumentStatements read_statements(std::string_view text);

// A formula grows as its lets are put in; these bound what one formula and all of one
// document's formulas may grow to, so a document of a few lines cannot ask for gigabytes.
inline constexpr std::size_t max_substituted_bytes = 64 * 1024;
inline constexpr std::size_t max_document_substitution = 4 * 1024 * 1024;
inline constexpr std::string_view too_long_message =
    "this line is too long once its lets are written in — use fewer of them";
// Bytes looked through while putting lets in, over one document and one line. Output alone does not bound
// it: thousands of lets each found in a long text rescan that text once per let.
inline constexpr std::size_t max_substitution_work = 32 * 1024 * 1024;
inline constexpr std::size_t max_line_substitution_work = 4 * 1024 * 1024;
inline constexpr std::string_view too_much_work_message =
    "this document puts its lets in too many times — use fewer of them";

// The lets of a pass, indexed so that putting them into a formula costs what the formula
// holds, not how many lets the document has.
class LetTable {
public:
    // Replaces an earlier let of the same name; the new one counts as defined last.
    void define(std::string name, std::string text);
    std::span<const LetDefinition> lets() const { return lets_; }
    // substitute_lets over these lets within the budget; the error is the message to show.
    // Every call also spends the table's own allowance of work (see max_substitution_work).
    std::expected<std::string, std::string_view> substitute(std::string_view text, std::size_t& budget) const;

private:
    struct Entry {
        std::uint64_t order = 0;
        std::string text;
    };
    struct Key {
        std::size_t length = 0;
        std::uint64_t order = 0;
        // Longer names first, then definition order.
        bool operator<(const Key& o) const { return length != o.length ? length > o.length : order < o.order; }
    };
    void collect(std::string_view text, std::size_t from, std::size_t to, const Key* after,
                 std::map<Key, const std::string*>& found) const;

    std::vector<LetDefinition> lets_;
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> by_name_;
    std::map<std::size_t, std::size_t, std::greater<>> length_counts_;
    std::uint64_t next_order_ = 0;
    mutable std::size_t work_left_ = max_substitution_work;
};


// Each let's name, as a whole word, replaced by its text in parentheses, longest names first.
// Quoted text is left alone except inside its `{…}` holes, so an action's words keep theirs.
// A result past max_substituted_bytes is not made: the text comes back as written.
std::string substitute_lets(std::string_view text, std::span<const LetDefinition> lets);
// The same within a budget of bytes, which it lowers by the result's size; none when the
// result would pass the budget or max_substituted_bytes.
std::optional<std::string> substitute_lets(std::string_view text, std::span<const LetDefinition> lets,
                                           std::size_t& budget);

// Every whole-word occurrence (no letter, digit or "_" on either side) of the word replaced.
std::string replace_whole_word(std::string_view text, std::string_view word, std::string_view replacement);

std::optional<std::string> name_clash_message(std::string_view name, std::span<const LetDefinition> lets,
                                              std::span<const SlotDeclaration> slots);

void remove_named_entries(std::vector<LetDefinition>& lets, std::string_view name);

// The document with every `instead of …` line written as `screen …`, indentation kept.
std::vector<std::string> instead_line_to_screen(std::string_view text);

// The lines of a document: split at "\n", a "\r" before it dropped, a last empty piece not a line.
std::vector<std::string_view> document_lines(std::string_view text);

// A decimal number as statements write them: sign, fraction, exponent, inf and nan.
std::optional<float> read_statement_number(std::string_view text);

}  // namespace korvane::kvl
