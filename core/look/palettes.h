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

// Legible text. Every text role of a look is held to this contrast against the grounds text is
// drawn on, the window's background and a panel's; a palette colour that falls short is moved
// towards white or black (whichever reads better on that ground) by the least that meets it.
inline constexpr double k_text_contrast = 4.5;
// The contrast ratio of two opaque colours, from 1 to 21 (relative luminance, sRGB).
double contrast_ratio(std::uint32_t a, std::uint32_t b);
std::uint32_t legible_on(std::uint32_t colour, std::uint32_t ground, double bar = k_text_contrast);
// Black or white, whichever reads better on the fill: at least 4.58 on any colour.
std::uint32_t ink_on(std::uint32_t fill);
// The straight mix a + (b − a)·t of two opaque colours.
std::uint32_t mix_rgb(std::uint32_t a, std::uint32_t b, double t);
// A panel's ground: the background under the panel's fill (the text at 12 % on a light
// background, nearly nothing on a dark one).
std::uint32_t panel_ground_of(const SlotColours& colours);
// Captions and other quiet text: the text 40 % of the way to the background, or nearer the
// text where that is not legible.
std::uint32_t weak_text_of(const SlotColours& colours);
// The text-bearing slots (text, accent, highlight, warning, alarm, good) made legible on the
// background and on a panel; the background and the dim colour (lines only) are kept.
SlotColours legible_slots(const SlotColours& colours);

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
