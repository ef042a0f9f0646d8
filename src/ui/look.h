#pragma once

// The active look and the theme widgets read from it. Process-wide, window thread only,
// read every frame without a lock. Until the look settings are resolved, `active_look()`
// holds the default look (Terminal colours, text scale 1) with `present` false, and the
// colour helpers answer the built-in colours.
//
//   Rgba8 a = look_accent();              // look's accent, else 0,180,255
//   float px = scaled(11.0f);             // 11 × text scale (0 counts as 1)
//   Theme t = current_theme();            // window bg, widget fill, stroke, text, weak text
//   apply_look_to_style(ImGui::GetStyle());

#include <cstddef>
#include <cstdint>

#include "base/palette.h"
#include "look/look_colours.h"
#include "look/look_settings.h"

#include "ui/colour.h"

struct ImGuiStyle;

namespace korvane::ui {

// The look's colours (with `present`) and what else the kit draws by.
struct ActiveLook : LookColours {
    float text_scale = 1.0f;      // Compact 0.88, Normal 1, Large 1.15, Huge 1.32; 0 counts as 1
    float reading_factor = 1.0f;  // Same 1, Larger 1.3, Huge 1.7; 0 counts as 1
    float edge_width = 1.0f;      // Quiet 0.0001, Line 1, Bold 2; 0 means the 1 px default
    float corner_radius = 0.0f;   // Square 0, Soft 4
    float ground_factor = 1.0f;   // Flat 0.0001, Normal 1, Raised 2.2; 0 counts as 1
    float density_factor = 1.0f;  // Tight 0.7, Normal 1, Roomy 1.4: the style's spacing; 0 counts as 1
    bool headings_loud = true;
    bool bars_marked = false;
    bool backdrop = true;
    bool behind_paper = true;  // what the screen host draws behind the screens
    bool behind_lap = true;
    bool light_background = false;
    bool mixed_face = false;  // stock widgets in the proportional face rather than monospace
};

ActiveLook& active_look();

// Makes the look the active one (every field, `present` last). The caller applies the style.
void resolve_look(const Chosen& chosen);
// The active look for these modules: look.json while "look" is on, else the default look.
void apply_look_module(const Installed& installed);

// A slot's colour (0 background … 7 good, as palettes order them), opaque: the look's when
// one is present, else the built-in one. Past the last slot: the text colour.
Rgba8 look_colour(std::size_t slot);

// The built-in colours used while no look is present.
inline constexpr Rgba8 builtin_accent = from_hex(terminal_palette::accent);
inline constexpr Rgba8 builtin_highlight = from_hex(terminal_palette::highlight);
inline constexpr Rgba8 builtin_warning = from_hex(terminal_palette::warning);
inline constexpr Rgba8 builtin_alarm = from_hex(terminal_palette::alarm);
inline constexpr Rgba8 builtin_good = from_hex(terminal_palette::good);
inline constexpr Rgba8 builtin_background = from_hex(terminal_palette::background);
inline constexpr Rgba8 builtin_dim = from_hex(terminal_palette::dim);
inline constexpr Rgba8 builtin_text = from_hex(terminal_palette::text);

// A role's colour, opaque: the look's when one is present, else the built-in one.
Rgba8 look_accent();
Rgba8 look_highlight();
Rgba8 look_warning();
Rgba8 look_alarm();
Rgba8 look_good();
Rgba8 look_background();
Rgba8 look_dim();
Rgba8 look_text();
// The highlight, or the accent when the look's one-colour setting is on.
Rgba8 emphasis_colour();
// Text on a filled control: black or white, whichever reads better on the fill (its colour
// taken as opaque).
Rgba8 ink_on(Rgba8 fill);
// The loudest text: white on a dark ground, the look's text on a light one.
Rgba8 loudest_text();

float text_scale();      // 0 counts as 1
float reading_factor();  // 0 counts as 1
// base × text scale.
float scaled(float base_px);

// What the widgets read from the window's style, derived from a look.
struct Theme {
    Rgba8 window_background;
    Rgba8 widget_fill;  // fill of non-interactive widgets
    Rgba8 stroke;       // 1 px stroke of non-interactive widgets
    float stroke_width = 1.0f;
    Rgba8 text;
    Rgba8 weak_text;
    bool light = false;
};

Theme theme_of(const ActiveLook& look);
Theme current_theme();

// Installs the look into ImGui's style: its dark or light colours with the look's overrides,
// corner rounding, 1 px frame borders and spacing scaled from ImGui's own defaults. Every
// property it sets is rewritten on each call, so a switch of palette leaves nothing behind.
void apply_look_to_style(ImGuiStyle& style);

}  // namespace korvane::ui
