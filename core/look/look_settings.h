#pragma once

// The user's look: one record in look.json, read strictly (an object with named keys or an
// array of the values in order) and written as two-space-indented JSON. The look takes effect
// only while the "look" module is on; otherwise, and whenever the file is missing or damaged,
// the default look stands.
//
//   Chosen c = chosen_look(read_installed());   // look.json when the module is on
//   save_look_settings(c);                      // look.writing, then a rename

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "modules/module_records.h"

namespace korvane {

enum class LookScale : std::uint8_t { Compact, Normal, Large, Huge };
enum class LookDensity : std::uint8_t { Tight, Normal, Roomy };
enum class LookCorners : std::uint8_t { Square, Soft };
enum class LookEdges : std::uint8_t { Quiet, Line, Bold };
enum class LookLoudness : std::uint8_t { Quiet, Normal, Loud };
enum class LookBehind : std::uint8_t { Nothing, Paper, Lap, Both };
enum class LookGround : std::uint8_t { Flat, Normal, Raised };
enum class LookBars : std::uint8_t { Solid, Marked };
enum class LookReading : std::uint8_t { Same, Larger, Huge };
enum class LookContrast : std::uint8_t { Softer, Normal, Sharper };
enum class LookWarmth : std::uint8_t { Cool, Neutral, Warm };
enum class LookHeadings : std::uint8_t { Loud, Plain };

// The fields in file order; the defaults are the default look.
struct Chosen {
    std::string palette = "Terminal";
    LookScale scale = LookScale::Normal;
    LookDensity density = LookDensity::Normal;
    LookCorners corners = LookCorners::Square;
    LookEdges edges = LookEdges::Line;
    LookLoudness loudness = LookLoudness::Normal;
    bool backdrop = true;
    bool mixed_face = false;
    LookBehind behind = LookBehind::Both;
    LookGround ground = LookGround::Normal;
    LookBars bars = LookBars::Solid;
    LookReading reading = LookReading::Same;
    LookContrast contrast = LookContrast::Normal;
    LookWarmth warmth = LookWarmth::Neutral;
    LookHeadings headings = LookHeadings::Loud;
    bool one_colour = false;

    friend bool operator==(const Chosen&, const Chosen&) = default;
};

// look.json in the data folder.
std::filesystem::path look_settings_path();

// One look record; `palette`, `scale` and `density` are required, the rest default. Any
// fault rejects the whole text with one line saying what was wrong.
std::expected<Chosen, std::string> read_look_settings(std::string_view text);

// The file form: every key on its own line, two spaces in, no line feed at the end.
std::string look_settings_text(const Chosen& chosen);
// The same record with no white space at all (what a look's share code carries).
std::string look_settings_compact(const Chosen& chosen);

// look.json, or the default look when it is missing, too large, unreadable or not a look.
Chosen load_look_settings();
// The look to apply for these modules: the file's while "look" is on, else the default.
Chosen chosen_look(const Installed& installed);
// Writes look.json through look.writing; failures leave the old file and say nothing.
void save_look_settings(const Chosen& chosen);

// look.json exactly as it stands, so that a pasted look can be undone: its bytes, or none
// when there was no file.
struct LookFileCopy {
    std::optional<std::string> bytes;
};
// None when the file is there but cannot be read whole.
std::optional<LookFileCopy> copy_look_file();
// Puts the copy back: the same bytes, or no file when there was none.
std::expected<void, std::string> restore_look_file(const LookFileCopy& copy);

// look.json is a few hundred bytes; anything past this is not one.
inline constexpr std::size_t k_look_file_limit = 64u * 1024u;

}  // namespace korvane
