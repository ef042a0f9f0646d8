#include "widgets/readouts.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <limits>

#include "engineer/units.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/key_value.h"
#include "widgets/meters.h"
#include "base/signed_text.h"

namespace korvane::widgets {
namespace {

std::int32_t saturate_i32(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::string lap_time_text(std::int32_t ms) {
    if (ms <= 0) return "—";
    float s = static_cast<float>(ms) / 1000.0f;
    float whole = std::floor(s / 60.0f);
    float seconds = s - whole * 60.0f;
    return fmt::format("{}:{:06.3f}", saturate_i32(whole), seconds);
}

ui::Rgba8 laps_colour(float laps) {
    if (laps < 2.0f) return ui::look_alarm();
    if (laps < 5.0f) return ui::look_warning();
    return ui::look_good();
}

std::string stat_readout_text(std::optional<float> laps) {
    if (!laps) return "not enough laps yet";
    return laps_left_text(*laps, 1) + " laps";
}

void stat_readout(std::string_view heading, std::optional<float> laps) {
    ui::TextStyle vs = laps ? ui::strong_style(14.0f, laps_colour(*laps)) : ui::weak_style(14.0f);
    grid_label_cell(heading, vs);
    grid_cell();
    ui::label(stat_readout_text(laps), vs);
    end_grid_row();
}

void stint_end_readout(float laps, std::string_view runs_out) {
    ui::TextStyle big{34.0f, laps_colour(laps), ui::Face::Bold};
    // The whole laps the car can still do, never rounded up; the colour reads the figure itself.
    const double whole = laps_left_shown(laps, 0);
    ui::label(laps_left_text(laps, 0), big, ui::Wrap::No);
    ImGui::SameLine();
    laps_left_caption(static_cast<float>(whole), runs_out);
}

std::string pace_lap_time_text(std::int32_t ms) {
    if (ms < 1) return "-";
    float rest = static_cast<float>(ms % 60000) / 1000.0f;
    return fmt::format("{}:{:06.3f}", ms / 60000, rest);
}

std::string pace_bar_text(std::int32_t ms, float diff_s) {
    return fmt::format("{}  {}", pace_lap_time_text(ms), signed_fixed(diff_s, 2));
}

ui::Rgba8 pace_bar_colour(bool valid, float diff_s) {
    if (!valid) return ui::look_warning();
    return diff_s < 0.001f ? ui::look_good() : ui::look_accent();
}

void pace_history_row(const LapRecord& lap, float fraction, float diff_s) {
    ui::TextStyle ns = ui::weak_style(11.0f);
    // Right-aligned in the width of three digits, so the bars line up.
    float box = ui::text_size("000", ns).x;
    std::string number = fmt::format("{}", lap.lap_number);
    ImVec2 pos = ImGui::GetCursorScreenPos();
    ImVec2 nsz = ui::text_size(number, ns);
    float h = std::max(nsz.y, ui::text_size("0", ui::strong_style(11.0f, ui::white)).y);
    ui::paint_text(ImVec2(pos.x + std::max(box - nsz.x, 0.0f), pos.y + (h - nsz.y) * 0.5f), number, ns);
    ImGui::ItemSize(ImVec2(std::max(box, nsz.x), h), 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + std::max(box, nsz.x), pos.y + h)), 0);
    ImGui::SameLine();
    fraction_bar(fraction, pace_bar_text(lap.lap_time_ms, diff_s), pace_bar_colour(lap.valid, diff_s));
}

void big_value_readout(std::string_view value, ui::Rgba8 colour, std::string_view caption) {
    ui::TextStyle vs{ui::scaled(26.0f) * ui::reading_factor(), colour, ui::Face::Bold};
    ui::label(value, vs);
    ui::label(caption, ui::weak_style(11.0f));
}

namespace detail {

void records_note() { ui::label(records_empty_note, ui::weak_style(14.0f)); }

bool begin_records_grid() { return begin_grid("records-table", 5, 18.0f, 7.0f, true); }

void end_records_row() { end_grid_row(); }

void end_records_grid() { end_grid(); }

void records_header(std::span<const std::string_view> headings) { grid_header_row(headings); }

void clipped_rows(int count, const std::function<void(int)>& draw) {
    if (count <= 0) return;
    // The first row of a table can sit a fraction of a pixel lower than the others start
    // (half a row gap of padding), so it is drawn before the clipper, which measures its
    // rows' height on the first row it is given.
    draw(0);
    ImGuiListClipper clipper;
    clipper.Begin(count - 1);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) draw(i + 1);
    }
}

}  // namespace detail

TintedCardColours tinted_card_colours(ui::Rgba8 accent) {
    return {ui::scaled_with_alpha(accent, 0.1f, 26), ui::scaled_with_alpha(accent, 0.5f, 128)};
}

namespace detail {

TintedCardScope::TintedCardScope() : frame_(12.0f, 7.0f) {}

TintedCardScope::~TintedCardScope() {
    frame_.close();
    TintedCardColours c = tinted_card_colours(ui::look_accent());
    frame_.paint(c.fill, c.edge, 1.0f, 0.0f);
    ui::add_space(10.0f);
}

}  // namespace detail
}  // namespace korvane::widgets
