#pragma once

// The built-in palettes and the arithmetic that turns a look into finished colours and the
// plain factors the window reads every frame.
//
//   ResolvedLook r = resolve_chosen(chosen);    // pure; the window copies it into its look
//   r.colours[k_slot_accent]                     // 0xRRGGBB

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "look/look_settings.h"

namespace korvane {

// Colour slots, in the order palettes list them.
inline constexpr std::size_t k_slot_background = 0;
inline constexpr std::size_t k_slot_text = 1;
inline constexpr std::size_t k_slot_accent = 2;
inline constexpr std::size_t k_slot_highlight = 3;
inline constexpr std::size_t k_slot_dim = 4;
inline constexpr std::size_t k_slot_warning = 5;
inline constexpr std::size_t k_slot_alarm = 6;
inline constexpr std::size_t k_slot_good = 7;
inline constexpr std::size_t k_slots = 8;

using SlotColours = std::array<std::uint32_t, k_slots>;  // 0xRRGGBB, opaque

struct Palette {
    std::string name;
    std::string description;
    SlotColours colours{};
};

// The five palettes, Terminal first; a fresh list each call.
std::vector<Palette> builtin_palettes();
// The Terminal colours: what an unknown palette name and an unresolved look fall back to.
const SlotColours& builtin_colours();

// The first palette whose name equals this one with ASCII letters compared regardless of
// case; none when no name matches.
const Palette* find_palette(const std::vector<Palette>& palettes, std::string_view name);

// A palette's colours after the look's contrast and warmth; the background never changes.
SlotColours shifted_colours(const SlotColours& palette, LookContrast contrast, LookWarmth warmth);

// 299·R + 587·G + 114·B ≥ 129000.
bool is_light_background(std::uint32_t rrggbb);

// Everything the window reads of a look, as plain words.
struct ResolvedLook {
    SlotColours colours{};
    float text_scale = 1.0f;
    float reading_factor = 1.0f;
    float density_factor = 1.0f;
    float edge_factor = 1.0f;
    float ground_factor = 1.0f;
    float loudness_factor = 1.0f;
    float corner_radius = 0.0f;
    bool light_background = false;
    bool backdrop = true;
    bool behind_paper = true;
    bool behind_lap = true;
    bool mixed_face = false;
    bool bars_marked = false;
    bool headings_loud = true;
    bool one_colour = false;
};

ResolvedLook resolve_chosen(const Chosen& chosen);

// The factor tables, by the choice's value.
float text_scale_of(LookScale scale);
float reading_factor_of(LookReading reading);
float density_factor_of(LookDensity density);
float edge_factor_of(LookEdges edges);
float ground_factor_of(LookGround ground);
float loudness_factor_of(LookLoudness loudness);

}  // namespace korvane
