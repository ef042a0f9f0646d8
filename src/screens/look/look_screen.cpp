#include "screens/look/look_screen.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "modules/module_list.h"
#include "screens/dashboard/columns.h"
#include "screens/kvl/user_screens.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/meters.h"
#include "widgets/panel.h"
#include "widgets/readouts.h"

namespace korvane {

namespace {

std::uint8_t channel_75(std::uint32_t rrggbb, int shift) {
    return static_cast<std::uint8_t>(std::lround(static_cast<double>((rrggbb >> shift) & 0xFF) * 0.75));
}

// One card: the palette's own ground, name, description and four verdict swatches.
bool palette_card(const Palette& palette, bool chosen) {
    const ImVec2 size(std::max(ImGui::GetContentRegionAvail().x, 1.0f), 56.0f);
    const widgets::PressArea area = widgets::press_area(palette.name, size);
    if (!area.drawn) return false;
    const ImVec2 pos = area.min;
    const ImRect bb(area.min, area.max);

    const auto& c = palette.colours;
    ui::Painter p;
    const ui::Rect r{bb.Min, bb.Max};
    p.fill_rect(r, ui::from_hex(c[k_slot_background]));
    if (chosen) {
        p.stroke_rect_inside(r, ui::look_accent(), 2.0f);
    } else {
        p.stroke_rect_inside(r, ui::from_hex(c[k_slot_dim]), 1.0f);
    }
    const ImVec2 name_size = ui::text_size(palette.name, {14.0f, {}, ui::Face::Mono});
    p.text(ui::Face::Mono, 14.0f, ImVec2(pos.x + 12.0f, pos.y + 17.0f - name_size.y * 0.5f),
           ui::from_hex(c[k_slot_accent]), palette.name);
    const ImVec2 about_size = ui::text_size(palette.description, {11.0f, {}, ui::Face::Sans});
    p.text(ui::Face::Sans, 11.0f, ImVec2(pos.x + 12.0f, pos.y + 36.0f - about_size.y * 0.5f),
           palette_description_colour(c[k_slot_text]), palette.description);
    const std::array<std::uint32_t, 4> swatches{c[k_slot_highlight], c[k_slot_alarm], c[k_slot_warning],
                                                c[k_slot_good]};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        const float cx = bb.Max.x - 56.0f + 14.0f * static_cast<float>(i);
        const float cy = pos.y + 17.0f;
        p.fill_rect({ImVec2(cx - 4.5f, cy - 4.5f), ImVec2(cx + 4.5f, cy + 4.5f)}, ui::from_hex(swatches[i]));
    }
    return area.pressed;
}

std::optional<std::string> not_a_look(std::string_view text) {
    auto read = read_look_settings(text);
    if (read) return std::nullopt;
    return fmt::format("that is not a look: {}", read.error());
}

void reading_tile(std::string_view label, std::string_view value, ui::Rgba8 colour) {
    widgets::big_value_readout(value, colour, label);
}

float tile_width(std::string_view label, std::string_view value) {
    const float v = ui::text_size(value, {ui::scaled(26.0f) * ui::reading_factor(), {}, ui::Face::Bold}).x;
    const float l = ui::text_size(label, ui::weak_style(11.0f)).x;
    return std::max(v, l);
}

// BACK puts look.json back as it was before the paste, byte for byte, and applies it.
void back_row(LookTab& tab, widgets::ShareState& share) {
    std::optional<LookFileCopy>& before = look_before_paste();
    if (!before) return;
    ui::add_space(6.0f);
    if (!widgets::button("BACK", false)) return;
    if (auto restored = restore_look_file(*before); !restored) {
        share.status = fmt::format("Could not put your look back: {}", restored.error());
        share.status_good = false;
        return;
    }
    before.reset();
    tab.settings = load_look_settings();
    tab.changed = false;
    share.status = "Back to the look you had before the paste.";
    share.status_good = true;
    ui::resolve_look(tab.settings);
    ui::apply_look_to_style(ImGui::GetStyle());
}

}  // namespace

void LookScreen::ui(LiveState&) { look_screen_ui(tab_); }

std::vector<std::unique_ptr<Screen>> look_tab_screens() {
    std::vector<std::unique_ptr<Screen>> out;
    out.push_back(std::make_unique<LookScreen>(load_look_settings()));
    return out;
}

widgets::ShareState& look_share_state() {
    static widgets::ShareState state = [] {
        widgets::ShareState s;
        s.kind = "look";
        s.noun = "look";
        s.refuse = not_a_look;
        return s;
    }();
    return state;
}

std::optional<LookFileCopy>& look_before_paste() {
    static std::optional<LookFileCopy> copy;
    return copy;
}

ui::Rgba8 palette_description_colour(std::uint32_t text_rrggbb) {
    return ui::faded(ui::rgb(channel_75(text_rrggbb, 16), channel_75(text_rrggbb, 8), channel_75(text_rrggbb, 0)),
                     191.0f / 255.0f);
}

void palette_list(LookTab& tab) {
    static const std::vector<Palette> palettes = builtin_palettes();
    const Palette* chosen = find_palette(palettes, tab.settings.palette);
    for (const Palette& palette : palettes) {
        if (palette_card(palette, &palette == chosen)) {
            tab.settings.palette = palette.name;
            tab.changed = true;
        }
        ui::add_space(6.0f);
    }
}

void look_preview() {
    struct Tile {
        std::string_view label;
        std::string_view value;
        ui::Rgba8 colour;
    };
    const std::array<Tile, 4> tiles{{{"FRONT LEFT", "27.4 psi", ui::look_good()},
                                     {"FRONT RIGHT", "29.8 psi", ui::look_warning()},
                                     {"REAR LEFT", "104 °C", ui::look_alarm()},
                                     {"REAR RIGHT", "—", ui::current_theme().weak_text}}};
    ui::FlowRow row;
    for (const Tile& t : tiles) {
        row.item(tile_width(t.label, t.value));
        ImGui::BeginGroup();
        reading_tile(t.label, t.value, t.colour);
        ImGui::EndGroup();
        row.space(18.0f);
    }
    ui::add_space(12.0f);
    widgets::meter("THROTTLE", 0.82f, "82 %", ui::emphasis_colour());
    widgets::meter("BRAKE", 0.14f, "14 %", ui::look_accent());
    ui::add_space(6.0f);
    ui::label("The colours are Korvane's own five palettes, the same in every screen under the same names.",
              ui::weak_style(11.0f));
}

void look_screen_ui(LookTab& tab) {
    if (const Module* m = find_module(init_module_list(), "look")) {
        widgets::show_tinted_card([&] { kvl::module_screen_banner(*m); });
    }
    sized_columns({340.0f, 0.0f}, 12.0f,
                  {[&] { widgets::panel("PALETTE", [&] { palette_list(tab); }); },
                   [&] {
                       equal_columns(
                           {[&] {
                                widgets::panel("SIZE AND SPACE", [&] { look_editor_rows(size_and_space_rows(), tab); });
                            },
                            [&] {
                                widgets::panel("COLOUR AND EDGES",
                                               [&] { look_editor_rows(colour_and_edges_rows(), tab); });
                            }});
                       ui::add_space(12.0f);
                       widgets::panel("HOW IT READS", [] { look_preview(); });
                   }});
    ui::add_space(10.0f);

    widgets::ShareState& share = look_share_state();
    share.document = look_settings_compact(tab.settings);
    widgets::screen_share_panel(share);
    if (share.replacement) {
        // The share row took it only because it reads as a look.
        if (auto read = read_look_settings(*share.replacement)) {
            if (auto before = copy_look_file()) {
                look_before_paste() = std::move(*before);
            } else {
                look_before_paste().reset();
                share.status = "Taken. That is their look now — your own could not be read, so there is no BACK.";
            }
            tab.settings = std::move(*read);
            tab.changed = true;
        }
        share.replacement.reset();
    }
    back_row(tab, share);

    if (tab.changed) {
        tab.changed = false;
        save_look_settings(tab.settings);
        ui::resolve_look(tab.settings);
        ui::apply_look_to_style(ImGui::GetStyle());
    }
}

}  // namespace korvane
