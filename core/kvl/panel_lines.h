#pragma once

// The panel lines of a screen document: rows, sentences and canvas marks, and the small text
// functions that split them, shared with the studio's colouring and layout.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/document.h"

namespace korvane::kvl {

// The first "=" that is not part of "<=", "==", ">=", "!=" splits the text; both parts untrimmed.
std::optional<std::pair<std::string_view, std::string_view>> split_at_assignment(std::string_view text);

// The text before a last " in COLOUR" outside quotes, and the colour; else the whole text.
std::pair<std::string_view, std::optional<ColourWord>> split_colour_suffix(std::string_view text);

// The text before the last " when " outside quotes and the condition after it.
std::optional<std::pair<std::string_view, std::string_view>> split_when_suffix(std::string_view text);

// The pieces of a sentence's words with each hole's lets put in, every hole compiled.
std::expected<std::vector<SentencePiece>, std::string> read_sentence_text(std::string_view words, const LetTable& lets,
                                                                          std::span<const std::string> slot_names,
                                                                          std::size_t& budget);

// A mark's numbers: split at commas outside quotes and parentheses, trimmed, empty ones dropped.
// The message instead when the lets make a number too long (see LetTable::substitute).
std::expected<std::vector<std::string>, std::string_view> split_mark_numbers(std::string_view text,
                                                                            const LetTable& lets, std::size_t& budget);

// What a panel line is read against: the lets and slots above it and the current panel.
struct LineContext {
    const LetTable* lets = nullptr;
    std::span<const SlotDeclaration> slots;
    std::span<const std::string> slot_names;
    const UserPanel* panel = nullptr;  // null when the screen has none
    std::uint64_t line = 0;
    std::size_t* budget = nullptr;  // of substituted bytes, shared by the whole pass
};

std::expected<PanelLine, std::string> read_row(std::string_view line, const LineContext& context);
std::expected<PanelLine, std::string> read_sentence(std::string_view line, const LineContext& context);
std::expected<PanelLine, std::string> read_mark(MarkWord word, std::string_view rest, const LineContext& context);

}  // namespace korvane::kvl
