#include "ui/look.h"

#include <imgui.h>

#include "ui/painter.h"

namespace korvane::ui {

ActiveLook& active_look() {
    static ActiveLook look;
    return look;
}

namespace {

Rgba8 role(std::uint32_t ActiveLook::*field, Rgba8 builtin) {
    const ActiveLook& look = active_look();
    return look.present ? from_hex(look.*field) : builtin;
}

}  // namespace

Rgba8 look_accent() { return role(&ActiveLook::accent, builtin_accent); }
Rgba8 look_highlight() { return role(&ActiveLook::highlight, builtin_highlight); }
Rgba8 look_warning() { return role(&ActiveLook::warning, builtin_warning); }
Rgba8 look_alarm() { return role(&ActiveLook::alarm, builtin_alarm); }
Rgba8 look_good() { return role(&ActiveLook::good, builtin_good); }
Rgba8 look_background() { return role(&ActiveLook::background, builtin_background); }
Rgba8 look_dim() { return role(&ActiveLook::dim, builtin_dim); }
Rgba8 look_text() { return role(&ActiveLook::text, builtin_text); }

Rgba8 emphasis_colour() { return active_look().one_colour ? look_accent() : look_highlight(); }

float text_scale() {
    float s = active_look().text_scale;
    return s == 0.0f ? 1.0f : s;
}

float reading_factor() {
    float f = active_look().reading_factor;
    return f == 0.0f ? 1.0f : f;
}

float scaled(float base_px) { return base_px * text_scale(); }

Theme theme_of(const ActiveLook& look) {
    Theme t;
    Rgba8 bg = look.present ? from_hex(look.background) : builtin_background;
    Rgba8 text = look.present ? from_hex(look.text) : builtin_text;
    Rgba8 dim = look.present ? from_hex(look.dim) : builtin_dim;
    float luma = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
    t.light = luma >= 129.0f;
    t.window_background = bg;
    t.widget_fill = t.light ? faded(Rgba8{text.r, text.g, text.b, 255}, 0.12f) : Rgba8{18, 18, 18, 18};
    if (t.light) t.widget_fill.a = 31;
    t.stroke = dim;
    t.stroke_width = 1.0f;
    t.text = text;
    t.weak_text = faded(text, 0.6f);
    return t;
}

Theme current_theme() { return theme_of(active_look()); }

void apply_look_to_style(ImGuiStyle& style) {
    Theme t = current_theme();
    auto set = [&style](ImGuiCol col, Rgba8 c) { style.Colors[col] = to_imvec4(c); };
    set(ImGuiCol_WindowBg, t.window_background);
    set(ImGuiCol_ChildBg, transparent);
    set(ImGuiCol_PopupBg, t.window_background);
    set(ImGuiCol_Text, t.text);
    set(ImGuiCol_TextDisabled, t.weak_text);
    set(ImGuiCol_Border, t.stroke);
    set(ImGuiCol_FrameBg, t.widget_fill);
    Rgba8 accent = look_accent();
    set(ImGuiCol_CheckMark, accent);
    set(ImGuiCol_SliderGrab, accent);
    set(ImGuiCol_ButtonHovered, faded(accent, 0.55f));
    set(ImGuiCol_ButtonActive, accent);
    set(ImGuiCol_HeaderHovered, faded(accent, 0.35f));
    set(ImGuiCol_HeaderActive, faded(accent, 0.55f));
    set(ImGuiCol_TextSelectedBg, faded(accent, 0.35f));
    // A modal dialog darkens everything behind it.
    style.Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0.0f, 0.0f, 0.0f, 190.0f / 255.0f);
}

}  // namespace korvane::ui
