#pragma once

// The colouring of a screen document for the editor and the names offered while typing.
// Pure: the document becomes byte ranges with a token class each, which the editor turns into
// colours; nothing here knows of a window.
//
//   auto spans = kvl::colour_document(text);   // sorted, never overlapping, never empty
//   auto names = kvl::completion_candidates(text, cursor);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/lex.h"

namespace korvane::kvl {

// Bytes [start, end) of the whole document in the colour of a class. Statement words use
// Keyword, comments Punctuation: the seven classes are the editor's colour index.
struct ColourSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    TokenClass token_class = TokenClass::Unknown;

    friend bool operator==(const ColourSpan&, const ColourSpan&) = default;
};

// The names a document declared so far (let, state, remember), in order, without duplicates.
using DeclaredNames = std::vector<std::string>;

// The spans of one formula, shifted by offset; a name the document declared above reads as a
// channel.
void colour_formula(std::string_view formula, std::size_t offset, std::vector<ColourSpan>& spans,
                    const DeclaredNames& declared);
// The spans of one quoted sentence, from its opening quote to its closing one: punctuation,
// with each closed {hole} coloured as a formula.
void colour_sentence(std::string_view sentence, std::size_t offset, std::vector<ColourSpan>& spans,
                     const DeclaredNames& declared);

// Every span of the document, line by line, left to right.
std::vector<ColourSpan> colour_document(std::string_view text);

// A channel or function offered for the word before the cursor; both texts borrowed from the
// word tables.
struct CompletionCandidate {
    std::string_view name;
    std::string_view description;

    friend bool operator==(const CompletionCandidate&, const CompletionCandidate&) = default;
};

inline constexpr std::size_t max_shown_candidates = 8;

// Channels then functions, in table order, whose names begin with the part of the word at the
// cursor (a byte offset) before it. Nothing without a cursor, without a word, or when the only
// match is the word itself.
std::vector<CompletionCandidate> completion_candidates(std::string_view text, std::optional<std::size_t> cursor);

}  // namespace korvane::kvl
