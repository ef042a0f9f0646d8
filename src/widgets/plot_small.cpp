#include "widgets/plot_small.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/plot_lap.h"

namespace korvane::widgets {

std::vector<EngineBandBar> engine_band_bars(std::span<const float> bands, float largest_band, float band_top) {
    std::vector<EngineBandBar> bars;
    float largest = largest_band >= 1.0f ? largest_band : 1.0f;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        float v = bands[i];
        if (!(v > 0.0f)) continue;
        double x0 = engine_bin_rpm * static_cast<double>(i);
        bars.push_back({x0, x0 + 480.0, v / largest * band_top * 0.9f});
    }
    return bars;
}

ui::Rgba8 torque_colour() { return ui::emphasis_colour(); }

void engine_curves_body(Plot& plot, const EngineCurves& curves) {
    ui::Rgba8 band = ui::faded(ui::look_accent(), 0.1f);
    for (const EngineBandBar& bar : engine_band_bars(curves.bands, curves.largest_band, curves.band_top)) {
        plot.band(PlotPoint{bar.x0, 0.0}, PlotPoint{bar.x1, bar.top}, band);
    }
    plot.line("torque · Nm", curves.torque, torque_colour(), 2.0f);
    plot.line("power · bhp", curves.power, ui::look_accent(), 2.0f);
    if (curves.peak_power) plot.vertical_line(curves.peak_power->x, ui::faded(ui::look_accent(), 0.5f), 1.0f);
    if (curves.peak_torque) plot.vertical_line(curves.peak_torque->x, ui::faded(torque_colour(), 0.5f), 1.0f);
}

std::vector<ReadoutItem> engine_readout_items(std::string_view caption, std::optional<PlotPoint> peak_power,
                                              std::optional<PlotPoint> peak_torque) {
    std::vector<ReadoutItem> items;
    auto separator = [&] {
        // Two separators in a row (no peak between them) read as one.
        if (!items.empty() && items.back().kind == ReadoutItem::Kind::Separator) return;
        items.push_back({ReadoutItem::Kind::Separator, {}});
    };
    if (!caption.empty()) {
        items.push_back({ReadoutItem::Kind::Caption, std::string(caption)});
        separator();
    }
    if (peak_power) items.push_back({ReadoutItem::Kind::Text, fmt::format("{:.0f} bhp at {:.0f} rpm", peak_power->y, peak_power->x)});
    if (peak_torque) {
        separator();
        items.push_back({ReadoutItem::Kind::Text, fmt::format("{:.0f} Nm at {:.0f} rpm", peak_torque->y, peak_torque->x)});
    }
    separator();
    items.push_back({ReadoutItem::Kind::Text, std::string(engine_band_sentence)});
    return items;
}

void engine_curves_readout(std::string_view caption, std::optional<PlotPoint> peak_power,
                           std::optional<PlotPoint> peak_torque) {
    constexpr float gap = 8.0f;
    ui::TextStyle caption_style = ui::strong_style(11.0f, ui::look_accent());
    ui::TextStyle weak = ui::weak_style(11.0f);
    ui::Theme theme = ui::current_theme();
    ImVec2 start = ImGui::GetCursorScreenPos();
    float right = start.x + std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    float line_h = weak.size + 4.0f;
    float x = start.x;
    float y = start.y;
    ui::Painter p;
    // A separator is drawn only between two texts on one line: at a wrap it is dropped.
    bool separator = false;
    for (const ReadoutItem& item : engine_readout_items(caption, peak_power, peak_torque)) {
        if (item.kind == ReadoutItem::Kind::Separator) {
            separator = x > start.x;
            continue;
        }
        const ui::TextStyle& s = item.kind == ReadoutItem::Kind::Caption ? caption_style : weak;
        ImVec2 sz = ui::text_size(item.text, s);
        float sep_w = separator ? 1.0f + gap : 0.0f;
        if (x > start.x && x + sep_w + sz.x > right) {
            x = start.x;
            y += line_h;
        } else if (separator) {
            p.line(ImVec2(x + 0.5f, y + 2.0f), ImVec2(x + 0.5f, y + line_h - 2.0f), theme.stroke, 1.0f);
            x += sep_w;
        }
        separator = false;
        p.text(s.face, s.size, ImVec2(x, y + 2.0f), s.colour, item.text);
        x += sz.x + gap;
    }
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(right - start.x, y + line_h - start.y));
}

std::vector<PlotPoint> friction_circle_points(double radius_g) {
    std::vector<PlotPoint> points;
    points.reserve(97);
    for (int k = 0; k <= 96; ++k) {
        double theta = 2.0 * std::numbers::pi * static_cast<double>(k % 96) / 96.0;
        points.push_back({radius_g * std::cos(theta), radius_g * std::sin(theta)});
    }
    return points;
}

void friction_circle_body(Plot& plot, double radius_g, std::span<const PlotPoint> points) {
    plot.line("", friction_circle_points(radius_g), ui::Rgba8{38, 38, 38, 38}, 1.2f);
    plot.horizontal_line(0.0, ui::Rgba8{24, 24, 24, 24}, 1.0f);
    plot.vertical_line(0.0, ui::Rgba8{24, 24, 24, 24}, 1.0f);
    plot.scatter("g", points, 1.6f, ui::look_accent());
}

void document_line_plot(std::string_view name, std::span<const PlotPoint> points, ui::Rgba8 colour) {
    PlotOptions o;
    o.height = 120.0f;
    o.x_label = &lap_percent_label;
    o.double_click_reset = false;
    o.box_zoom = false;
    o.legend = false;
    Plot plot("yours", o);
    plot.line(name, points, colour, 1.5f);
}

}  // namespace korvane::widgets
