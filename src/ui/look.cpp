#include "ui/look.h"

#include <imgui.h>

#include <algorithm>

#include "look/palettes.h"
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

void resolve_look(const Chosen& chosen) {
    const ResolvedLook r = resolve_chosen(chosen);
    ActiveLook& look = active_look();
    look.present = false;
    look.background = r.colours[k_slot_background];
    look.text = r.colours[k_slot_text];
    look.accent = r.colours[k_slot_accent];
    look.highlight = r.colours[k_slot_highlight];
    look.dim = r.colours[k_slot_dim];
    look.warning = r.colours[k_slot_warning];
    look.alarm = r.colours[k_slot_alarm];
    look.good = r.colours[k_slot_good];
    look.text_scale = r.text_scale;
    look.reading_factor = r.reading_factor;
    look.edge_width = r.edge_factor;
    look.corner_radius = r.corner_radius;
    look.ground_factor = r.ground_factor;
    look.density_factor = r.density_factor;
    look.loudness_factor = r.loudness_factor;
    look.headings_loud = r.headings_loud;
    look.bars_marked = r.bars_marked;
    look.one_colour = r.one_colour;
    look.backdrop = r.backdrop;
    look.behind_paper = r.behind_paper;
    look.behind_lap = r.behind_lap;
    look.light_background = r.light_background;
    look.mixed_face = r.mixed_face;
    look.present = true;
}

void apply_look_module(const Installed& installed) { resolve_look(chosen_look(installed)); }

Rgba8 look_colour(std::size_t slot) {
    switch (slot) {
        case k_slot_background: return look_background();
        case k_slot_text: return look_text();
        case k_slot_accent: return look_accent();
        case k_slot_highlight: return look_highlight();
        case k_slot_dim: return look_dim();
        case k_slot_warning: return look_warning();
        case k_slot_alarm: return look_alarm();
        case k_slot_good: return look_good();
        default: return look_text();
    }
}

Rgba8 ink_on(Rgba8 fill) {
    if (fill.a == 0) return black;
    const auto straight = [&](std::uint8_t c) {
        return static_cast<std::uint32_t>(std::min(255, c * 255 / fill.a));
    };
    return from_hex(korvane::ink_on(straight(fill.r) << 16 | straight(fill.g) << 8 | straight(fill.b)));
}

Rgba8 loudest_text() { return current_theme().light ? current_theme().text : white; }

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
    t.light = is_light_background(look.present ? look.background : terminal_palette::background);
    t.window_background = bg;
    t.widget_fill = t.light ? faded(Rgba8{text.r, text.g, text.b, 255}, 0.12f) : Rgba8{18, 18, 18, 18};
    if (t.light) t.widget_fill.a = 31;
    t.stroke = dim;
    t.stroke_width = 1.0f;
    t.text = text;
    t.weak_text = from_hex(weak_text_of(look.present ? SlotColours{look.background, look.text, look.accent,
                                                                   look.highlight, look.dim, look.warning,
                                                                   look.alarm, look.good}
                                                       : builtin_colours()));
    return t;
}

Theme current_theme() { return theme_of(active_look()); }

void apply_look_to_style(ImGuiStyle& style) {
    const Theme t = current_theme();
    const ActiveLook& look = active_look();
    if (t.light) {
        ImGui::StyleColorsLight(&style);
    } else {
        ImGui::StyleColorsDark(&style);
    }
    auto set = [&style](ImGuiCol col, Rgba8 c) { style.Colors[col] = to_imvec4(c); };
    set(ImGuiCol_WindowBg, t.window_background);
    set(ImGuiCol_ChildBg, transparent);
    set(ImGuiCol_PopupBg, t.window_background);
    set(ImGuiCol_Text, t.text);
    set(ImGuiCol_TextDisabled, t.weak_text);
    // The toolkit has one border colour; the kit's own widgets light theirs in the accent.
    set(ImGuiCol_Border, t.stroke);
    set(ImGuiCol_FrameBg, t.widget_fill);
    const Rgba8 accent = look_accent();
    set(ImGuiCol_CheckMark, accent);
    set(ImGuiCol_SliderGrab, accent);
    set(ImGuiCol_ButtonHovered, faded(accent, 0.55f));
    set(ImGuiCol_ButtonActive, accent);
    set(ImGuiCol_HeaderHovered, faded(accent, 0.35f));
    set(ImGuiCol_HeaderActive, faded(accent, 0.55f));
    set(ImGuiCol_TextSelectedBg, faded(accent, 0.35f));
    set(ImGuiCol_NavHighlight, accent);
    // Every other coloured part of the stock widgets follows the accent too, so no toolkit blue
    // is left under a look: headers and selected rows, stock buttons, window titles, tabs,
    // separators, grips and a field under the pointer.
    set(ImGuiCol_Header, faded(accent, 0.22f));
    set(ImGuiCol_Button, faded(accent, 0.30f));
    set(ImGuiCol_SliderGrabActive, mix_colour(accent, white, 0.25f));
    set(ImGuiCol_FrameBgHovered, mix_colour(t.widget_fill, accent, 0.15f));
    set(ImGuiCol_FrameBgActive, mix_colour(t.widget_fill, accent, 0.25f));
    set(ImGuiCol_TitleBg, mix_colour(t.window_background, accent, 0.12f));
    set(ImGuiCol_TitleBgCollapsed, mix_colour(t.window_background, accent, 0.12f));
    set(ImGuiCol_TitleBgActive, mix_colour(t.window_background, accent, 0.28f));
    set(ImGuiCol_Tab, faded(accent, 0.30f));
    set(ImGuiCol_TabHovered, faded(accent, 0.55f));
    set(ImGuiCol_TabActive, faded(accent, 0.45f));
    set(ImGuiCol_TabUnfocused, faded(accent, 0.20f));
    set(ImGuiCol_TabUnfocusedActive, faded(accent, 0.30f));
    set(ImGuiCol_SeparatorHovered, faded(accent, 0.60f));
    set(ImGuiCol_SeparatorActive, accent);
    set(ImGuiCol_ResizeGrip, faded(accent, 0.20f));
    set(ImGuiCol_ResizeGripHovered, faded(accent, 0.60f));
    set(ImGuiCol_ResizeGripActive, accent);
    // A modal dialog darkens everything behind it.
    style.Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0.0f, 0.0f, 0.0f, 190.0f / 255.0f);

    const float radius = look.present ? look.corner_radius : 0.0f;
    style.FrameRounding = radius;
    style.GrabRounding = radius;
    style.TabRounding = radius;
    style.ChildRounding = radius;
    style.FrameBorderSize = 1.0f;
    // Normal density leaves ImGui's own spacing, which every layout was built against.
    const float density = look.present && look.density_factor != 0.0f ? look.density_factor : 1.0f;
    const ImGuiStyle defaults;
    style.ItemSpacing = ImVec2(defaults.ItemSpacing.x * density, defaults.ItemSpacing.y * density);
    style.FramePadding = ImVec2(defaults.FramePadding.x * density, defaults.FramePadding.y * density);
}

}  // namespace korvane::ui
