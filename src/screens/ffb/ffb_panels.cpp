#include "screens/ffb/ffb_panels.h"

#include <imgui.h>

#include <algorithm>

#include "ui/area.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/pixel_steps.h"
#include "widgets/plot_lap.h"

namespace korvane {
namespace {

constexpr float k_column_gap = 16.0f;
constexpr float k_row_gap = 8.0f;
constexpr float k_history_height = 150.0f;

ImU32 painted(ui::Rgba8 c) { return ui::to_imgui(ui::faded(c, ui::area_opacity())); }

void text_grid(const char* id, std::span<const GridLine> lines) {
    if (!widgets::begin_grid(id, 2, k_column_gap, k_row_gap)) return;
    const ui::TextStyle vs = ui::normal_style(14.0f);
    for (const GridLine& line : lines) {
        widgets::grid_label_cell(line.caption, vs);
        widgets::grid_cell();
        ui::label(line.value.text, vs, ui::Wrap::No);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

float ffb_value(const Sample& s) { return s.detail.ffb; }
// Room above the ceiling, so the clipped stretches show over the 1.0 line.
constexpr double k_history_span = 1.25;

}  // namespace

void steering_body(const Reading& r) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float left = at.x + std::max(0.0f, (ImGui::GetContentRegionAvail().x - k_wheel_box) * 0.5f);
    ImGui::SetCursorScreenPos(ImVec2(left, at.y));
    ImGui::Dummy(ImVec2(k_wheel_box, k_wheel_box));
    ImGui::SetCursorScreenPos(ImVec2(at.x, ImGui::GetCursorScreenPos().y));

    const WheelPoint c{left + k_wheel_box * 0.5f, at.y + k_wheel_box * 0.5f};
    // A steering input that moves no pixel of the rim draws the same wheel.
    const float turn = widgets::turn_in_pixel_steps(wheel_turn(r.car.steer_angle), k_wheel_radius);
    const std::array<WheelPoint, 3> ends = spoke_ends(c, k_wheel_radius, turn);
    const ui::Rgba8 accent = ui::look_accent();
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddCircle(ImVec2(c.x, c.y), k_wheel_radius, painted(accent), 64, k_rim_width);
    ui::Painter p;
    const ui::Rgba8 spoke = spoke_colour(accent);
    for (const WheelPoint& e : ends) p.line(ImVec2(c.x, c.y), ImVec2(e.x, e.y), spoke, k_spoke_width);
    list->AddCircleFilled(ImVec2(ends[0].x, ends[0].y), k_marker_radius, painted(ui::emphasis_colour()), 24);
    list->AddCircleFilled(ImVec2(c.x, c.y), k_hub_radius, painted(accent), 24);

    ui::add_space(6.0f);
    ui::label(lock_text(r.car.steer_angle), ui::weak_style(11.0f));
}

void gain_tuning_body(const Reading& r, const ClipWindow& window) {
    const GainFigures g = gain_figures(r.car.force_feedback, window);
    const ui::Rgba8 colour = g.clipping_now ? ui::look_alarm() : ui::look_accent();
    ui::label(g.clipping ? k_clipping_line : k_not_clipping_line,
              ui::strong_style(14.0f, g.clipping ? ui::look_alarm() : ui::look_good()));
    if (!g.share_text.empty()) ui::label(g.share_text, ui::coloured_style(11.0f, ui::look_alarm()));
    ui::add_space(10.0f);
    widgets::meter("OUTPUT", g.fraction, g.output_text, colour);
    ui::add_space(12.0f);
    ui::label(k_clipping_note, ui::weak_style(11.0f));
}

void input_body(const Reading& r) { text_grid("ffb-input-grid", input_lines(r)); }

void feel_body(const Reading& r) {
    for (const MeterFigure& m : feel_meters(r)) widgets::meter(m.label, m.fraction, m.text, ui::tone_colour(m.tone));
    const MeterFigure lateral = lateral_load(r);
    widgets::balance_meter(lateral.label, lateral.fraction, lateral.text, ui::tone_colour(lateral.tone));
}

void last_lap_body(const LapRecord* last) {
    if (last == nullptr) {
        ui::label(k_no_lap_note, ui::weak_style(14.0f));
        return;
    }
    text_grid("ffb-last-lap-grid", last_lap_lines(*last));
}

void signal_history_body(std::span<const Sample> samples) {
    if (samples.size() < 2) {
        ui::label(k_gathering_note, ui::weak_style(14.0f));
        return;
    }
    const ChannelSeries output{"force feedback", "", &ffb_value, widgets::pack_series_colour(ui::look_accent())};
    widgets::lap_channel_plot("ffb-history", k_history_height, -k_history_span, k_history_span, std::span(&output, 1),
                              samples, {}, std::nullopt);
}

}  // namespace korvane
