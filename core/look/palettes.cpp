#include "look/palettes.h"

#include <algorithm>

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
    r.colours = shifted_colours(base, chosen.contrast, chosen.warmth);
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
