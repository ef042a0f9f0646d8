#include "widgets/meters.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/pixel_steps.h"

namespace korvane::widgets {
namespace {

// NaN shows as an empty bar rather than an undefined rectangle.
float clamp_or_zero(float v, float lo, float hi) { return std::isnan(v) ? 0.0f : std::clamp(v, lo, hi); }

void claim(ImVec2 pos, ImVec2 size) {
    ImGui::SetCursorScreenPos(pos);
    ImGui::ItemSize(size, 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)), 0);
}

// The bar itself at a place: background, fill, ticks, outline.
void paint_bar(ImVec2 pos, float width, float v, ui::Rgba8 colour) {
    ui::Theme theme = ui::current_theme();
    ui::Painter p;
    ui::Rect r{pos, ImVec2(pos.x + width, pos.y + meter_bar_height)};
    p.fill_rect(r, theme.widget_fill);
    // On a pixel edge: a figure that moves by less than a pixel (a tyre worn by a thousandth)
    // draws the same.
    const float end = on_pixel_edge(r.min.x + v * width);
    if (v > 0.0f && end > r.min.x) p.fill_rect({r.min, ImVec2(end, r.max.y)}, colour);
    if (ui::active_look().bars_marked) {
        ui::Rgba8 tick = ui::faded(theme.weak_text, 0.55f);
        for (int q = 1; q <= 3; ++q) {
            float x = r.min.x + width * static_cast<float>(q) / 4.0f;
            p.line(ImVec2(x, r.min.y), ImVec2(x, r.max.y), tick, 1.0f);
        }
    }
    p.stroke_rect_inside(r, theme.stroke, theme.stroke_width);
}

float animated_fraction(float fraction) {
    ImGuiID id = ui::next_auto_id();
    return ui::animate_value(id, clamp_or_zero(fraction, 0.0f, 1.0f), ui::meter_time());
}

// Label on the left, value flush right, both 11 × scale.
void label_value_row(std::string_view label, std::string_view value_text, ui::Rgba8 colour) {
    ImVec2 pos = ImGui::GetCursorScreenPos();
    float avail = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    ui::TextStyle ls = ui::weak_style(11.0f);
    ui::TextStyle vs = ui::strong_style(11.0f, colour);
    ImVec2 lsz = ui::text_size(label, ls);
    ImVec2 vsz = ui::text_size(value_text, vs);
    float h = std::max(lsz.y, vsz.y);
    ui::paint_text(pos, label, ls);
    ui::paint_text(ImVec2(pos.x + avail - vsz.x, pos.y), value_text, vs);
    claim(pos, ImVec2(avail, h));
}

}  // namespace

std::string percent_text(float percent) { return fmt::format("{:.0f} %", percent); }

void meter_bar(float fraction, ui::Rgba8 colour, float width) {
    float v = animated_fraction(fraction);
    ImVec2 pos = ImGui::GetCursorScreenPos();
    paint_bar(pos, width, v, colour);
    claim(pos, ImVec2(width, meter_bar_height));
}

void meter(std::string_view label, float fraction, std::string_view value_text, ui::Rgba8 colour) {
    label_value_row(label, value_text, colour);
    meter_bar(fraction, colour, std::max(ImGui::GetContentRegionAvail().x, 1.0f));
    ui::add_space(7.0f);
}

void percent_meter(std::string_view label, float percent) {
    meter(label, percent / 100.0f, percent_text(percent), ui::look_accent());
}

void fraction_bar(float fraction, std::string_view text, ui::Rgba8 colour, float text_column) {
    ImVec2 pos = ImGui::GetCursorScreenPos();
    float row_w = std::max(ImGui::GetContentRegionAvail().x, fraction_bar_min_row);
    ui::TextStyle ts = ui::strong_style(11.0f, colour);
    ImVec2 tsz = ui::text_size(text, ts);
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    float h = std::max(tsz.y, meter_bar_height);
    ui::paint_text(ImVec2(pos.x, pos.y + (h - tsz.y) * 0.5f), text, ts);
    float bar_x = pos.x + std::max(tsz.x, text_column) + spacing;
    float bar_w = std::max(pos.x + row_w - bar_x, fraction_bar_min_bar);
    float v = animated_fraction(fraction);
    paint_bar(ImVec2(bar_x, pos.y + (h - meter_bar_height) * 0.5f), bar_w, v, colour);
    claim(pos, ImVec2(std::max(row_w, bar_x + bar_w - pos.x), h));
}

void balance_meter(std::string_view label, float balance, std::string_view value_text, ui::Rgba8 colour) {
    label_value_row(label, value_text, colour);
    ImGuiID id = ui::next_auto_id();
    float v = ui::animate_value(id, clamp_or_zero(balance, -1.0f, 1.0f), ui::meter_time());
    ImVec2 pos = ImGui::GetCursorScreenPos();
    float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    ui::Theme theme = ui::current_theme();
    ui::Painter p;
    ui::Rect r{pos, ImVec2(pos.x + width, pos.y + meter_bar_height)};
    p.fill_rect(r, theme.widget_fill);
    float c = pos.x + width * 0.5f;
    if (std::fabs(v) > 0.001f) {
        const float from = on_pixel_edge(c);
        const float end = on_pixel_edge(c + v * width * 0.5f);
        if (end != from) p.fill_rect({ImVec2(std::min(from, end), r.min.y), ImVec2(std::max(from, end), r.max.y)}, colour);
    }
    p.line(ImVec2(c, r.min.y), ImVec2(c, r.max.y), theme.weak_text, 1.0f);
    p.stroke_rect_inside(r, theme.stroke, theme.stroke_width);
    claim(pos, ImVec2(width, meter_bar_height));
    ui::add_space(7.0f);
}

}  // namespace korvane::widgets
