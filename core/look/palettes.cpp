#include "look/palettes.h"

#include <algorithm>
#include <cmath>

#include "base/palette.h"

namespace korvane {

namespace {

constexpr SlotColours k_terminal{terminal_palette::background, terminal_palette::text,
                                 terminal_palette::accent,     terminal_palette::highlight,
                                 terminal_palette::dim,        terminal_palette::warning,
                                 terminal_palette::alarm,      terminal_palette::good};

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower_ascii(x) == lower_ascii(y);
           });
}

struct Rgb {
    double c[3];
};

Rgb channels(std::uint32_t rrggbb) {
    return {{static_cast<double>((rrggbb >> 16) & 0xFF), static_cast<double>((rrggbb >> 8) & 0xFF),
             static_cast<double>(rrggbb & 0xFF)}};
}

std::uint32_t packed(const Rgb& v) {
    std::uint32_t out = 0;
    for (double c : v.c) {
        // Clamped first, so the truncation is always of a value in range.
        out = (out << 8) | static_cast<std::uint32_t>(std::clamp(c, 0.0, 255.0));
    }
    return out;
}

void apply_contrast(Rgb& v, const Rgb& bg, LookContrast contrast) {
    for (int i = 0; i < 3; ++i) {
        double& c = v.c[i];
        if (contrast == LookContrast::Softer) {
            c += (bg.c[i] - c) * 0.18;
        } else if (contrast == LookContrast::Sharper) {
            const double target = c >= bg.c[i] ? 255.0 : 0.0;
            c += (target - c) * 0.22;
        }
    }
}

void apply_warmth(Rgb& v, LookWarmth warmth) {
    if (warmth == LookWarmth::Neutral) return;
    static constexpr double cool[3] = {0.55, 0.72, 1.0};
    static constexpr double warm[3] = {1.0, 0.86, 0.66};
    const double* m = warmth == LookWarmth::Cool ? cool : warm;
    double tint[3];
    double sum = 0.0;
    double own = 0.0;
    for (int i = 0; i < 3; ++i) {
        tint[i] = v.c[i] * m[i];
        sum += tint[i];
        own += v.c[i];
    }
    // The tint keeps the colour's channel sum, so warmth shifts the hue, not the brightness.
    if (sum > 1.0) {
        for (double& t : tint) t *= own / sum;
    }
    for (int i = 0; i < 3; ++i) v.c[i] += (tint[i] - v.c[i]) * 0.1;
}

}  // namespace

std::vector<Palette> builtin_palettes() {
    return {
        {"Terminal", "The default. Cyan leads, orange is rare, on near-black.", k_terminal},
        {"Amber",
         "One colour, the way a monochrome monitor had one colour.",
         {0x0e0a06, 0xe2ba78, 0xffb02e, 0xffeca8, 0x5c421e, 0xffd65c, 0xff5c3c, 0xa8d660}},
        {"Ice",
         "Cooler and quieter, for a long stint on a bright desk.",
         {0x090e16, 0xd6e2f0, 0x7ac4ff, 0x8ce0d6, 0x30445c, 0xf0d07a, 0xf06c76, 0x70d6a8}},
        {"Paper",
         "Light. For a daytime desk, a stream overlay or a projector.",
         {0xf4f4f0, 0x1c1e24, 0x005ca8, 0xbe5c00, 0xbabcc4, 0x9e7400, 0xba2028, 0x167a4e}},
        {"Contrast",
         "Black, white and the loudest verdicts, for a small screen.",
         {0x000000, 0xffffff, 0x00d6ff, 0xffbe00, 0x787882, 0xffe800, 0xff2828, 0x00eb82}},
    };
}

const SlotColours& builtin_colours() { return k_terminal; }

const Palette* find_palette(const std::vector<Palette>& palettes, std::string_view name) {
    for (const Palette& p : palettes) {
        if (same_name(p.name, name)) return &p;
    }
    return nullptr;
}

SlotColours shifted_colours(const SlotColours& palette, LookContrast contrast, LookWarmth warmth) {
    SlotColours out = palette;
    const Rgb bg = channels(palette[k_slot_background]);
    for (std::size_t slot = 1; slot < k_slots; ++slot) {
        Rgb v = channels(palette[slot]);
        apply_contrast(v, bg, contrast);
        apply_warmth(v, warmth);
        out[slot] = packed(v);
    }
    return out;
}

bool is_light_background(std::uint32_t rrggbb) {
    const std::uint32_t r = (rrggbb >> 16) & 0xFF;
    const std::uint32_t g = (rrggbb >> 8) & 0xFF;
    const std::uint32_t b = rrggbb & 0xFF;
    return 299 * r + 587 * g + 114 * b >= 129000;
}

namespace {

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rrggbb) {
    const Rgb v = channels(rrggbb);
    return 0.2126 * linear(v.c[0]) + 0.7152 * linear(v.c[1]) + 0.0722 * linear(v.c[2]);
}

constexpr std::uint32_t k_white = 0xffffff;
constexpr std::uint32_t k_black = 0x000000;

}  // namespace

double contrast_ratio(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t mix_rgb(std::uint32_t a, std::uint32_t b, double t) {
    const Rgb x = channels(a);
    const Rgb y = channels(b);
    Rgb out{};
    for (int i = 0; i < 3; ++i) out.c[i] = std::round(x.c[i] + (y.c[i] - x.c[i]) * t);
    return packed(out);
}

std::uint32_t ink_on(std::uint32_t fill) {
    return contrast_ratio(k_black, fill) >= contrast_ratio(k_white, fill) ? k_black : k_white;
}

std::uint32_t legible_on(std::uint32_t colour, std::uint32_t ground, double bar) {
    if (contrast_ratio(colour, ground) >= bar) return colour;
    const std::uint32_t towards = ink_on(ground);
    // The mix grows monotonically away from the ground, so the least step that meets the bar
    // is found by halving; the end itself always meets it (4.58 at worst).
    double lo = 0.0;
    double hi = 1.0;
    for (int i = 0; i < 24; ++i) {
        const double mid = 0.5 * (lo + hi);
        (contrast_ratio(mix_rgb(colour, towards, mid), ground) >= bar ? hi : lo) = mid;
    }
    std::uint32_t out = mix_rgb(colour, towards, hi);
    // Rounding to whole channels can land a hair short; one more step of the same mix.
    for (double t = hi; contrast_ratio(out, ground) < bar && t < 1.0;) {
        t = std::min(1.0, t + 1.0 / 255.0);
        out = mix_rgb(colour, towards, t);
    }
    return out;
}

std::uint32_t panel_ground_of(const SlotColours& colours) {
    const std::uint32_t bg = colours[k_slot_background];
    if (is_light_background(bg)) return mix_rgb(bg, colours[k_slot_text], 31.0 / 255.0);
    return mix_rgb(bg, 0xffffff, 18.0 / 255.0);
}

namespace {

// Legible on the background and on a panel: both lie on the same side, so the second move
// only goes further the same way.
std::uint32_t legible_on_both(std::uint32_t colour, const SlotColours& colours) {
    const std::uint32_t once = legible_on(colour, colours[k_slot_background]);
    return legible_on(once, panel_ground_of(colours));
}

}  // namespace

std::uint32_t weak_text_of(const SlotColours& colours) {
    return legible_on_both(mix_rgb(colours[k_slot_text], colours[k_slot_background], 0.4), colours);
}

SlotColours legible_slots(const SlotColours& colours) {
    SlotColours out = colours;
    for (std::size_t slot : {k_slot_text, k_slot_accent, k_slot_highlight, k_slot_warning, k_slot_alarm, k_slot_good}) {
        out[slot] = legible_on_both(colours[slot], colours);
    }
    return out;
}

float text_scale_of(LookScale scale) {
    switch (scale) {
        case LookScale::Compact: return 0.88f;
        case LookScale::Normal: return 1.0f;
        case LookScale::Large: return 1.15f;
        case LookScale::Huge: return 1.32f;
    }
    return 1.0f;
}

float reading_factor_of(LookReading reading) {
    switch (reading) {
        case LookReading::Same: return 1.0f;
        case LookReading::Larger: return 1.3f;
        case LookReading::Huge: return 1.7f;
    }
    return 1.0f;
}

float density_factor_of(LookDensity density) {
    switch (density) {
        case LookDensity::Tight: return 0.7f;
        case LookDensity::Normal: return 1.0f;
        case LookDensity::Roomy: return 1.4f;
    }
    return 1.0f;
}

float edge_factor_of(LookEdges edges) {
    switch (edges) {
        case LookEdges::Quiet: return 0.0001f;
        case LookEdges::Line: return 1.0f;
        case LookEdges::Bold: return 2.0f;
    }
    return 1.0f;
}

float ground_factor_of(LookGround ground) {
    switch (ground) {
        case LookGround::Flat: return 0.0001f;
        case LookGround::Normal: return 1.0f;
        case LookGround::Raised: return 2.2f;
    }
    return 1.0f;
}

float loudness_factor_of(LookLoudness loudness) {
    switch (loudness) {
        case LookLoudness::Quiet: return 0.72f;
        case LookLoudness::Normal: return 1.0f;
        case LookLoudness::Loud: return 1.25f;
    }
    return 1.0f;
}

ResolvedLook resolve_chosen(const Chosen& chosen) {
    static const std::vector<Palette> palettes = builtin_palettes();
    const Palette* palette = find_palette(palettes, chosen.palette);
    const SlotColours& base = palette != nullptr ? palette->colours : k_terminal;
    ResolvedLook r;
    r.colours = legible_slots(shifted_colours(base, chosen.contrast, chosen.warmth));
    r.text_scale = text_scale_of(chosen.scale);
    r.reading_factor = reading_factor_of(chosen.reading);
    r.density_factor = density_factor_of(chosen.density);
    r.edge_factor = edge_factor_of(chosen.edges);
    r.ground_factor = ground_factor_of(chosen.ground);
    r.loudness_factor = loudness_factor_of(chosen.loudness);
    r.corner_radius = 4.0f * static_cast<float>(chosen.corners);
    r.light_background = is_light_background(base[k_slot_background]);
    r.backdrop = chosen.backdrop;
    r.behind_paper = chosen.behind == LookBehind::Paper || chosen.behind == LookBehind::Both;
    r.behind_lap = chosen.behind == LookBehind::Lap || chosen.behind == LookBehind::Both;
    r.mixed_face = chosen.mixed_face;
    r.bars_marked = chosen.bars == LookBars::Marked;
    r.headings_loud = chosen.headings == LookHeadings::Loud;
    r.one_colour = chosen.one_colour;
    return r;
}

}  // namespace korvane
