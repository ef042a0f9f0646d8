#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/version.h"
#include "screens/settings/settings_parts.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "ui/tone.h"
#include "ui/zoom.h"
#include "widgets/grid.h"
#include "widgets/panel.h"
#include "widgets/rows.h"

namespace korvane::settings {

namespace {

constexpr float k_slider_width = 300.0f;
constexpr float k_address_width = 260.0f;

// The slider's track: 300 points, or less where its value and label would leave the panel.
void slider_width(std::string_view label, float value_w) {
    const float label_w = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x;
    const float inner = ImGui::GetStyle().ItemInnerSpacing.x;
    const float room = ImGui::GetContentRegionAvail().x - label_w - value_w - 2.0f * inner;
    ImGui::SetNextItemWidth(std::clamp(room, 80.0f, k_slider_width));
}

// A slider whose value stands beside its track, so the grab never covers a digit: the track
// (drawn by `track` under a hidden id, with no text of its own), the value in a column as wide
// as the widest value a slider here shows, then the label. The track is published under the
// label, the value as "<label> value".
template <class Track>
void slider_row(std::string_view label, const std::string& shown, Track track) {
    constexpr std::string_view widest = "-0000.00";
    const float value_w = ImGui::CalcTextSize(widest.data(), widest.data() + widest.size()).x;
    slider_width(label, value_w);
    const std::string id = "##" + std::string(label);
    track(id.c_str());
    ui::publish_last_item(label);
    const float inner = ImGui::GetStyle().ItemInnerSpacing.x;
    ImGui::SameLine(0.0f, inner);
    const float value_x = ImGui::GetCursorPosX();
    ImGui::TextUnformatted(shown.c_str());
    ui::publish_last_item(std::string(label) + " value");
    ImGui::SameLine(0.0f, 0.0f);
    ImGui::SetCursorPosX(value_x + value_w + inner);
    ImGui::TextUnformatted(label.data(), label.data() + label.size());
}

// The value text of a printf format of one float ("%.1f"); the track rounds to it itself.
std::string float_text(const char* format, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}

float rounded_to(const char* format, float value) {
    return static_cast<float>(std::strtod(float_text(format, value).c_str(), nullptr));
}

void set_zoom_when_new(float zoom) {
    if (zoom != ui::zoom_factor()) ui::set_zoom_factor(zoom);
}

void scale_panel() {
    note("Everything in the window, at once.");
    ui::add_space(6.0f);
    // A new zoom bakes every font again (a tenth of a second), so while the slider is dragged it
    // shows the value and the zoom follows when it is let go.
    static std::optional<float> dragged;
    float zoom = dragged.value_or(ui::zoom_factor());
    {
        StockFont font(13.0f);
        bool active = false;
        bool released = false;
        slider_row("scale", float_text("%.2f", zoom), [&](const char* id) {
            ImGui::SliderFloat(id, &zoom, ui::k_zoom_min, ui::k_zoom_max, "", ImGuiSliderFlags_AlwaysClamp |
                                                                                ImGuiSliderFlags_NoRoundToFormat);
            zoom = rounded_to("%.2f", zoom);
            active = ImGui::IsItemActive();
            released = ImGui::IsItemDeactivatedAfterEdit();
        });
        dragged = active ? std::optional(zoom) : std::nullopt;
        if (released) set_zoom_when_new(zoom);
    }
    ui::add_space(8.0f);
    for (std::size_t i = 0; i < k_scale_presets.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        if (stock_button(k_scale_presets[i].text, 11.0f)) set_zoom_when_new(k_scale_presets[i].zoom);
    }
}

void this_screen_panel() {
    const ui::ScreenFacts facts = ui::screen_facts();
    if (widgets::begin_grid("settings-screen-facts", 2, 16.0f, 7.0f)) {
        for (const FactRow& row : screen_fact_rows(facts)) widgets::grid_row(row.label, row.value);
        widgets::end_grid();
    }
    if (const auto suggestion = suggestion_text(facts)) {
        ui::add_space(10.0f);
        const float y = ImGui::GetCursorPosY();
        const float button_h = ui::scaled(11.0f) + 2.0f * ImGui::GetStyle().FramePadding.y;
        ImGui::SetCursorPosY(y + std::max(0.0f, (button_h - ui::text_size(*suggestion, ui::normal_style(11.0f)).y) * 0.5f));
        ui::label(*suggestion, ui::normal_style(11.0f), ui::Wrap::No);
        ImGui::SameLine(0.0f, 10.0f);
        ImGui::SetCursorPosY(y);
        if (stock_button("USE IT", 11.0f)) set_zoom_when_new(suggested_scale(facts.monitor->h));
    }
}

// A row of selectable choices; answers the index clicked in this frame.
template <class Choices>
std::optional<std::size_t> choice_row(const char* id, const Choices& choices, std::size_t chosen) {
    std::optional<std::size_t> clicked;
    StockFont font(14.0f);
    ImGui::PushID(id);
    const ImU32 accent = ui::to_imgui(ui::look_accent());
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        if (i > 0) ImGui::SameLine(0.0f, 8.0f);
        const std::string_view text = choices[i];
        const bool selected = i == chosen;
        const ImVec2 size(ImGui::CalcTextSize(text.data(), text.data() + text.size()).x + 16.0f, 0.0f);
        if (selected) ImGui::PushStyleColor(ImGuiCol_Text, accent);
        ImGui::PushID(static_cast<int>(i));
        const std::string label = std::string(text) + "##choice";
        if (ImGui::Selectable(label.c_str(), selected, 0, size)) clicked = i;
        ImGui::PopID();
        if (selected) ImGui::PopStyleColor();
        ui::publish_last_item(text);
    }
    ImGui::PopID();
    return clicked;
}

constexpr std::array<std::string_view, 3> k_pressure_choices = {"psi", "bar", "kPa"};
constexpr std::array<std::string_view, 2> k_temperature_choices = {"°C", "°F"};

bool units_panel(AppConfig& config) {
    bool changed = false;
    ui::label("PRESSURE", ui::weak_style(11.0f));
    if (const auto i = choice_row("pressure", k_pressure_choices, static_cast<std::size_t>(config.pressure_unit))) {
        config.pressure_unit = static_cast<PressureUnit>(*i);
        changed = true;
    }
    ui::add_space(10.0f);
    ui::label("TEMPERATURE", ui::weak_style(11.0f));
    if (const auto i = choice_row("temperature", k_temperature_choices, static_cast<std::size_t>(config.temp_unit))) {
        config.temp_unit = static_cast<TempUnit>(*i);
        changed = true;
    }
    ui::add_space(10.0f);
    note("Saved at once and used at once, by every screen and the engineer, so all of them say the same thing.");
    return changed;
}

void swatch_row(const Swatch& s) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ui::TextStyle name = ui::coloured_style(11.0f, s.colour);
    const float line_h = ui::text_size(s.name, name).y;
    const float top = at.y + std::max(0.0f, (line_h - 12.0f) * 0.5f);
    ui::Painter().fill_rect({{at.x, top}, {at.x + 26.0f, top + 12.0f}}, s.colour);
    ImGui::Dummy(ImVec2(26.0f, std::max(12.0f, line_h)));
    ImGui::SameLine(0.0f, 10.0f);
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, at.y));
    ui::label(s.name, name, ui::Wrap::No);
    ImGui::SameLine(0.0f, 10.0f);
    ImGui::SetCursorScreenPos(ImVec2(at.x + 26.0f + 10.0f + ui::scaled(82.0f), at.y));
    ui::label(s.description, ui::normal_style(11.0f), ui::Wrap::No);
}

void palette_panel_body() {
    const auto swatches = palette_swatches();
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        if (i > 0) ui::add_space(4.0f);
        swatch_row(swatches[i]);
    }
    ui::add_space(4.0f);
    ui::add_space(6.0f);
    note("Taken from the active look, so every screen of the window says the same thing in the same colour.");
}

void address_field_row(const char* label, std::string& text, const char* hint) {
    ImGui::PushID(label);
    const float frame_h = ui::scaled(13.0f) + 2.0f * ImGui::GetStyle().FramePadding.y;
    const float y = ImGui::GetCursorPosY();
    const ui::TextStyle style = ui::normal_style(14.0f);
    ImGui::SetCursorPosY(y + std::max(0.0f, (frame_h - ui::text_size(label, style).y) * 0.5f));
    ui::label(label, style, ui::Wrap::No);
    ImGui::SameLine(0.0f, 10.0f);
    ImGui::SetCursorPosY(y);
    StockFont font(13.0f);
    ImGui::SetNextItemWidth(k_address_width);
    ImGui::InputTextWithHint("##field", hint, &text);
    ImGui::PopID();
}

}  // namespace

void note(std::string_view text) { ui::label(text, ui::normal_style(11.0f)); }

bool stock_button(std::string_view caption, float base) {
    StockFont font(base);
    const std::string label(caption);
    const bool clicked = ImGui::Button(label.c_str());
    ui::publish_last_item(caption);
    return clicked;
}

void real_slider(const RealSlider& slider, float& value, const char* format) {
    value = held(value, slider);
    StockFont font(13.0f);
    slider_row(slider.label, float_text(format, value), [&](const char* id) {
        const float before = value;
        ImGui::SliderFloat(id, &value, slider.min, slider.max, "",
                           ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoRoundToFormat);
        // Rounded as the value shows, as the track did with the value in it.
        if (value != before) value = held(rounded_to(format, value), slider);
    });
}

void whole_slider(const WholeSlider& slider, std::uint64_t& value) {
    value = held(value, slider);
    StockFont font(13.0f);
    slider_row(slider.label, std::to_string(value), [&](const char* id) {
        ImGui::SliderScalar(id, ImGuiDataType_U64, &value, &slider.min, &slider.max, "", ImGuiSliderFlags_AlwaysClamp);
    });
}

bool display_tab(AppConfig& config) {
    widgets::panel_pair("settings-scale", "SCALE", [] { scale_panel(); }, "THIS SCREEN", [] { this_screen_panel(); });
    ui::add_space(k_between_panels);
    auto [changed, unused] = widgets::panel_pair(
        "settings-units", "UNITS", [&] { return units_panel(config); }, "THE PALETTE", [] { palette_panel_body(); });
    static_cast<void>(unused);
    return changed;
}

void engineer_tab(AppConfig& config) {
    widgets::panel("WHAT COUNTS AS WRONG", [&] {
        note("Anything set here wins over the per-class table. A car nobody has classified keeps your numbers "
             "rather than being pressed into a class it may not belong to.");
        ui::add_space(10.0f);
        real_slider(k_tyre_low, config.alerts.tyre_temp_min, "%.1f");
        real_slider(k_tyre_high, config.alerts.tyre_temp_max, "%.1f");
        real_slider(k_brake_ceiling, config.alerts.brake_temp_max, "%.0f");
        real_slider(k_target_pressure, config.target_tyre_pressure, "%.1f");
    });
}

void sharing_tab(AppConfig& config) {
    widgets::panel("SEND THIS SESSION", [&] {
        note("Where to send this session's readings as they arrive, for another copy of the program to watch. A "
             "name or an address and a port: friend-pc:9001, or 192.168.1.20:9001. Empty sends nothing anywhere.");
        ui::add_space(8.0f);
        address_field_row("to", config.overlay.broadcast_to, "host:port");
        ui::add_space(6.0f);
        address_field_row("as", config.overlay.broadcast_name, "your name, so they know whose numbers these are");
        ui::add_space(8.0f);
        real_slider(k_share_rate, config.lan.share_hz, "%.0f");
        note("Thirty, the default, keeps a watcher's screens as smooth as yours; ten is enough to follow the car and "
             "sends a third as much.");
    });
    ui::add_space(k_between_panels);
    widgets::panel("WATCH SOMEBODY ELSE", [&] {
        note("Where to listen. 0.0.0.0:9001 takes frames from anywhere on the network; 127.0.0.1:9001 only from "
             "this machine, which is what a second program on one computer wants. What arrives is shown on this "
             "program's own screens, as if it were read from the game here.");
        ui::add_space(8.0f);
        address_field_row("on", config.overlay.receive_from, "0.0.0.0:9001");
    });
    ui::add_space(k_between_panels);
    ui::label("Saved here and read when the program starts: the socket is opened once, before any session. "
              "Restart after changing either address.",
              ui::coloured_style(11.0f, ui::look_warning()));
}

void system_tab(AppConfig& config) {
    widgets::panel("READING", [&] {
        whole_slider(k_tick, config.update_rate);
        note("How often the telemetry thread reads. Sixteen milliseconds is sixty a second, which is what both "
             "games publish at.");
        ui::add_space(10.0f);
        whole_slider(k_history, config.history_size);
    });
}

void about_tab() {
    widgets::panel("THIS BUILD", [] {
        if (widgets::begin_grid("settings-build-facts", 2, 18.0f, 6.0f)) {
            widgets::grid_row("CORE", k_core_version);
            widgets::grid_row("PLATFORM", build_platform_text());
            widgets::end_grid();
        }
        ui::add_space(12.0f);
        note("This build carries no licence text of its own: ask whoever gave it to you on what terms it may be "
             "copied or passed on. It comes with no warranty, and nothing it says about a car replaces your own "
             "judgement on track.");
    });
}

}  // namespace korvane::settings
