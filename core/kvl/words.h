#pragma once

// The screen language's vocabulary: the channels a formula reads from a sample, the
// functions, the action words and the colour words' names, and the program's own tabs a
// document may stand in for. Formulas store a channel's row number, so the order of the
// channel table is fixed.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/colour_words.h"
#include "telemetry/sample.h"

namespace korvane::kvl {

struct ChannelWord {
    std::string_view name;
    std::string_view unit;  // may be empty
    std::string_view description;
    std::string_view group;
    float (*read)(const Sample&);
};

inline constexpr std::size_t channel_count = 72;
std::span<const ChannelWord, channel_count> channel_words();
// The row 0-71 of the channel with exactly this name.
std::optional<std::uint32_t> find_channel(std::string_view name);

// The five lap functions at the end of the table have no operation of their own.
inline constexpr std::uint8_t lap_function_op = 0xFF;

struct FunctionWord {
    std::uint8_t op;  // evaluator opcode, or lap_function_op
    std::string_view name;
    std::string_view description;
    std::uint8_t arguments;
};

inline constexpr std::size_t function_count = 26;
std::span<const FunctionWord, function_count> function_words();
const FunctionWord* find_function(std::string_view name);

enum class ActionCode : std::uint8_t { Print = 0, Warn = 1, Alert = 2, Title = 3 };

struct ActionWord {
    ActionCode code;
    std::string_view name;
    std::string_view description;
};

std::span<const ActionWord, 4> action_words();
const ActionWord* find_action(std::string_view name);

// The colour words' names in the order of ColourWord.
std::span<const std::string_view, 7> colour_word_names();
std::optional<ColourWord> find_colour_word(std::string_view name);

// One of the program's own tabs with its sub-tabs, in tab-bar order. The window side hands
// the list in once when the application is created; until then it is empty.
struct BuiltinTab {
    std::string title;
    std::vector<std::string> sub_tabs;
};

// A sentence's pieces: literal text as written, or a hole holding a formula text (trimmed)
// and its number of decimals (0-6).
struct SentencePiece {
    bool hole = false;
    std::string text;  // the literal text, or the hole's formula
    std::uint8_t decimals = 0;

    friend bool operator==(const SentencePiece&, const SentencePiece&) = default;
};

// "Fuel is low — {fuel:1} L left." into Text, Hole(fuel, 1), Text; an error message for a
// `{` that never closes or an empty hole.
std::expected<std::vector<SentencePiece>, std::string> parse_sentence(std::string_view text);

void set_builtin_tabs(std::vector<BuiltinTab> tabs);
const std::vector<BuiltinTab>& builtin_tabs();
// The sub-tab names of the tab with exactly this title, or null.
const std::vector<std::string>* find_builtin_tab(std::string_view title);

}  // namespace korvane::kvl
