#include "ui/fonts.h"
#include "ui/zoom.h"

#include <array>
#include <string_view>
#include <vector>

#include "embedded/embedded_file.h"
#include "ui/look.h"

namespace korvane {
std::span<const EmbeddedFile> ui_fonts();
}

namespace korvane::ui {
namespace {

// Latin, basic Greek, Russian Cyrillic, the punctuation in use, and the handful of arrows,
// maths signs and shapes the screens print; Symbola fills what DejaVu lacks (such as ✅).
// Whole symbol blocks would quadruple the atlas for glyphs nobody draws.
constexpr ImWchar kRanges[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1 (° · » …), Latin Extended-A
    0x0391, 0x03C9,  // Greek letters (Δ, μ)
    0x0400, 0x045F,  // Cyrillic
    0x2010, 0x2027,  // dashes, quotes, bullet, ellipsis
    0x2030, 0x203A,  // per mille, primes, angle quotes
    0x20AC, 0x20AC,  // euro sign
    0x2190, 0x2197,  // ← ↑ → ↓ ↔ ↕ ↖ ↗
    0x2206, 0x2206,  // ∆
    0x2212, 0x2213,  // − ∓
    0x221A, 0x221A,  // √
    0x221E, 0x221E,  // ∞
    0x2248, 0x2248,  // ≈
    0x2260, 0x2260,  // ≠
    0x2264, 0x2265,  // ≤ ≥
    0x23F8, 0x23F8,  // ⏸
    0x2500, 0x2502,  // ─ ━ │
    0x2580, 0x259F,  // blocks
    0x25A0, 0x25A1,  // ■ □
    0x25B2, 0x25C6,  // ▲ △ ▶ ▸ ▼ ▾ ◀ ◂ ◆
    0x25CB, 0x25CB,  // ○
    0x25CF, 0x25CF,  // ●
    0x2605, 0x2606,  // ★ ☆
    0x2699, 0x2699,  // ⚙
    0x26A0, 0x26A0,  // ⚠
    0x2705, 0x2705,  // ✅
    0x2713, 0x2717,  // ✓ ✔ ✕ ✖ ✗
    0x275A, 0x275A,  // ❚
    0,
};

// Only the symbols come from Symbola; DejaVu's own glyphs win where both have one.
constexpr ImWchar kSymbolRanges[] = {
    0x2190, 0x2197, 0x2206, 0x2206, 0x2212, 0x2213, 0x221A, 0x221A, 0x221E, 0x221E, 0x2248, 0x2248,
    0x2260, 0x2260, 0x2264, 0x2265, 0x23F8, 0x23F8, 0x2500, 0x2502, 0x2580, 0x259F, 0x25A0, 0x25A1,
    0x25B2, 0x25C6, 0x25CB, 0x25CB, 0x25CF, 0x25CF, 0x2605, 0x2606, 0x2699, 0x2699, 0x26A0, 0x26A0,
    0x2705, 0x2705, 0x2713, 0x2717, 0x275A, 0x275A, 0,
};

struct Baked {
    Face face;
    float px;
    ImFont* font;
};

struct State {
    ImFontAtlas* atlas = nullptr;
    float scale = 0.0f;
    bool mixed_face = false;
    float zoom = 0.0f;
    std::vector<Baked> fonts;
};

State& state() {
    static State s;
    return s;
}

const EmbeddedFile* find_font(std::string_view file_name) {
    for (const EmbeddedFile& f : ui_fonts()) {
        if (f.name.ends_with(file_name)) return &f;
    }
    return nullptr;
}

// Baked at px × zoom pixels and scaled back to px points, so text stays sharp when the window
// is zoomed.
ImFont* add_face(ImFontAtlas& atlas, const EmbeddedFile& base, const EmbeddedFile& symbols, float points, float zoom) {
    const float px = points * zoom;
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;  // the bytes live in the program image
    cfg.OversampleH = px < 16.0f ? 2 : 1;  // large sizes gain nothing from it
    cfg.OversampleV = 1;
    void* data = const_cast<unsigned char*>(base.bytes.data());
    ImFont* font = atlas.AddFontFromMemoryTTF(data, static_cast<int>(base.bytes.size()), px, &cfg, kRanges);
    if (!font) return nullptr;
    ImFontConfig merge;
    merge.FontDataOwnedByAtlas = false;
    merge.MergeMode = true;
    merge.OversampleH = 1;
    merge.OversampleV = 1;
    void* sym = const_cast<unsigned char*>(symbols.bytes.data());
    atlas.AddFontFromMemoryTTF(sym, static_cast<int>(symbols.bytes.size()), px, &merge, kSymbolRanges);
    font->Scale = 1.0f / zoom;
    return font;
}

}  // namespace

std::span<const ImWchar> glyph_ranges() { return {kRanges, std::size(kRanges)}; }

bool build_fonts(ImFontAtlas& atlas) {
    State& s = state();
    s.fonts.clear();
    // A failed build is not retried every frame: the atlas counts as built, with ImGui's
    // current font standing in for every face.
    s.atlas = &atlas;
    s.scale = text_scale();
    s.mixed_face = active_look().mixed_face;
    s.zoom = zoom_factor();
    atlas.Clear();
    const EmbeddedFile* sans = find_font("DejaVuSans.ttf");
    const EmbeddedFile* bold = find_font("DejaVuSans-Bold.ttf");
    const EmbeddedFile* mono = find_font("DejaVuSansMono.ttf");
    const EmbeddedFile* symbola = find_font("Symbola_hint.ttf");
    if (!sans || !bold || !mono || !symbola) return false;

    float k = text_scale();
    struct Want {
        Face face;
        const EmbeddedFile* file;
        float px;
    };
    // The first font is ImGui's default, the face of the stock widgets (fields, sliders,
    // selectables): monospace, or the proportional face when the look mixes faces.
    const Want stock = s.mixed_face ? Want{Face::Sans, sans, 14.0f * k} : Want{Face::Mono, mono, 14.0f * k};
    const Want other = s.mixed_face ? Want{Face::Mono, mono, 14.0f * k} : Want{Face::Sans, sans, 14.0f * k};
    const std::array<Want, 14> wants = {{
        stock,
        {Face::Sans, sans, 11.0f * k},
        {Face::Sans, sans, 12.0f * k},
        {Face::Bold, bold, 11.0f * k},
        {Face::Bold, bold, 12.0f * k},
        {Face::Bold, bold, 14.0f * k},
        {Face::Bold, bold, 26.0f * k},
        {Face::Bold, bold, 26.0f * k * 1.3f},
        {Face::Bold, bold, 26.0f * k * 1.7f},
        {Face::Bold, bold, 34.0f},
        {Face::Mono, mono, 12.0f},
        {Face::Mono, mono, 13.0f},
        {Face::Mono, mono, 11.0f * k},
        other,
    }};
    std::vector<Baked> baked;
    for (const Want& w : wants) {
        ImFont* f = add_face(atlas, *w.file, *symbola, w.px, s.zoom);
        if (!f) {
            atlas.Clear();
            return false;
        }
        baked.push_back({w.face, w.px, f});
    }
    if (!atlas.Build()) {
        atlas.Clear();
        return false;
    }
    s.fonts = std::move(baked);
    return true;
}

bool fonts_need_rebuild() {
    const State& s = state();
    ImFontAtlas* current = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts : nullptr;
    return s.atlas == nullptr || s.atlas != current || s.scale != text_scale() ||
           s.mixed_face != active_look().mixed_face || s.zoom != zoom_factor();
}

ImFont* font_for(Face face, float px) {
    const State& s = state();
    if (s.atlas == nullptr || ImGui::GetCurrentContext() == nullptr || ImGui::GetIO().Fonts != s.atlas) {
        return ImGui::GetFont();
    }
    ImFont* best = nullptr;
    float best_px = 0.0f;
    ImFont* largest = nullptr;
    float largest_px = 0.0f;
    for (const Baked& b : s.fonts) {
        if (b.face != face) continue;
        if (b.px >= px - 0.01f && (best == nullptr || b.px < best_px)) {
            best = b.font;
            best_px = b.px;
        }
        if (largest == nullptr || b.px > largest_px) {
            largest = b.font;
            largest_px = b.px;
        }
    }
    if (best) return best;
    return largest ? largest : ImGui::GetFont();
}

}  // namespace korvane::ui
