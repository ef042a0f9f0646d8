#include "widgets/plot_lap.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ui/anim.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/plot.h"
#include "ui/controls.h"
#include "base/signed_text.h"

namespace korvane::widgets {

std::string lap_percent_label(double value) {
    if (!(value >= 0.0 && value <= 1.0)) return {};
    return fmt::format("{:.0f}%", value * 100.0);
}

std::optional<std::size_t> nearest_sample(std::span<const Sample> samples, double position) {
    std::optional<std::size_t> best;
    double best_d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double d = std::abs(static_cast<double>(samples[i].distance) - position);
        // A sample with no position (NaN) is never the nearest; strict < keeps the earlier on a tie.
        if (d < best_d || (!best && d == best_d)) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

std::uint32_t pack_series_colour(ui::Rgba8 c) {
    return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
           (static_cast<std::uint32_t>(c.b) << 8) | c.a;
}

ui::Rgba8 series_colour(const ChannelSeries& line) {
    std::uint32_t c = line.colour;
    return ui::Rgba8{static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                     static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

ui::Rgba8 difference_colour(Better better, float difference, float reference_value) {
    float threshold = std::max(0.005f * std::abs(reference_value), 1.1920929e-7f);
    if (!(std::abs(difference) >= threshold)) return neutral_grey;
    switch (better) {
        case Better::HigherIsBetter: return difference > 0.0f ? ui::look_good() : ui::look_alarm();
        case Better::LowerIsBetter: return difference > 0.0f ? ui::look_alarm() : ui::look_good();
        case Better::Neutral: break;
    }
    return neutral_grey;
}

std::string readout_lap_time(std::int32_t ms) {
    if (ms <= 0) return "0:00.000";
    float total_s = static_cast<float>(ms) / 1000.0f;
    float minutes = std::floor(total_s / 60.0f);
    float seconds = total_s - 60.0f * minutes;
    return fmt::format("{}:{:06.3f}", static_cast<std::int64_t>(minutes), seconds);
}

namespace {

float value_of(const ChannelSeries& line, const Sample& s) { return line.value != nullptr ? line.value(s) : 0.0f; }

}  // namespace

HoverReadout plot_hover_readout(std::span<const ChannelSeries> lines, const Sample& sample, const Sample* reference) {
    HoverReadout r;
    r.min_width = reference != nullptr ? 330.0f : 200.0f;
    r.position = fmt::format("{:.1f}%", static_cast<double>(sample.distance) * 100.0);
    r.lap_time = readout_lap_time(sample.time_ms);
    if (reference != nullptr) {
        std::int64_t diff_ms = static_cast<std::int64_t>(sample.time_ms) - reference->time_ms;
        r.delta = signed_fixed(static_cast<double>(diff_ms) / 1000.0, 3) + " s to the reference";
        r.delta_colour = diff_ms <= 0 ? ui::look_good() : ui::look_alarm();
    }
    for (const ChannelSeries& line : lines) {
        HoverReadoutRow row;
        row.name = line.name;
        row.name_colour = series_colour(line);
        float v = value_of(line, sample);
        row.value = fmt::format("{:.1f}{}", v, line.unit);
        if (reference != nullptr) {
            float rv = value_of(line, *reference);
            float d = v - rv;
            row.reference = fmt::format("ref {:.1f}", rv);
            row.difference = signed_fixed(d, 1);
            row.difference_colour = difference_colour(line.better, d, rv);
        }
        r.rows.push_back(std::move(row));
    }
    r.footer = fmt::format("gear {}   ·   {} rpm   ·   {} g lat   ·   {} g lon", std::max(sample.gear, 0),
                           sample.rpms, signed_fixed(sample.lat_g, 2), signed_fixed(sample.lon_g, 2));
    return r;
}

namespace {

float ascent(const ui::TextStyle& s) {
    ImFont* f = ui::font_for(s.face, s.size);
    return f->FontSize > 0.0f ? f->Ascent * s.size / f->FontSize : s.size;
}

}  // namespace

void draw_hover_readout(const HoverReadout& r) {
    ui::Theme theme = ui::current_theme();
    ui::TextStyle pos_style = ui::strong_style(14.0f, ui::look_accent());
    ui::TextStyle small_weak = ui::weak_style(11.0f);
    ui::TextStyle time_style = ui::normal_style(14.0f);
    ui::TextStyle delta_style{ui::scaled(26.0f) * ui::reading_factor() * 0.62f, r.delta_colour, ui::Face::Bold};
    ui::TextStyle value_style = ui::strong_style(14.0f, theme.text);
    constexpr float gap = 6.0f;
    constexpr float col_gap = 14.0f;
    constexpr float row_gap = 5.0f;
    constexpr float sep_pad = 5.0f;

    const bool with_ref = r.delta.has_value();
    const int columns = with_ref ? 4 : 2;
    std::vector<float> col_w(static_cast<std::size_t>(columns), 0.0f);
    auto cell_styles = [&](const HoverReadoutRow& row) {
        return std::array<ui::TextStyle, 4>{ui::coloured_style(11.0f, row.name_colour), value_style, small_weak,
                                            ui::strong_style(14.0f, row.difference_colour)};
    };
    auto cell_texts = [](const HoverReadoutRow& row) {
        return std::array<const std::string*, 4>{&row.name, &row.value, &row.reference, &row.difference};
    };
    for (const HoverReadoutRow& row : r.rows) {
        auto st = cell_styles(row);
        auto tx = cell_texts(row);
        for (int c = 0; c < columns; ++c) {
            col_w[static_cast<std::size_t>(c)] =
                std::max(col_w[static_cast<std::size_t>(c)], ui::text_size(*tx[static_cast<std::size_t>(c)], st[static_cast<std::size_t>(c)]).x);
        }
    }
    float grid_w = 0.0f;
    for (float w : col_w) grid_w += w;
    grid_w += col_gap * static_cast<float>(columns - 1);

    ImVec2 pos_sz = ui::text_size(r.position, pos_style);
    ImVec2 round_sz = ui::text_size("round the lap", small_weak);
    ImVec2 time_sz = ui::text_size(r.lap_time, time_style);
    ImVec2 delta_sz = with_ref ? ui::text_size(*r.delta, delta_style) : ImVec2(0, 0);
    ImVec2 foot_sz = ui::text_size(r.footer, small_weak);
    float width = std::max({r.min_width, pos_sz.x + gap + round_sz.x + 3.0f * gap + time_sz.x, delta_sz.x, grid_w,
                            foot_sz.x});

    ui::Painter p;
    ImVec2 start = ImGui::GetCursorScreenPos();
    float x = start.x;
    float y = start.y;
    // The first row: the position and the lap time share a baseline with the small caption.
    float base = ascent(pos_style);
    p.text(pos_style.face, pos_style.size, ImVec2(x, y), pos_style.colour, r.position);
    p.text(small_weak.face, small_weak.size, ImVec2(x + pos_sz.x + gap, y + base - ascent(small_weak)), small_weak.colour,
           "round the lap");
    p.text(time_style.face, time_style.size, ImVec2(x + width - time_sz.x, y + base - ascent(time_style)), time_style.colour,
           r.lap_time);
    y += std::max(pos_sz.y, time_sz.y) + 2.0f;
    if (with_ref) {
        p.text(delta_style.face, delta_style.size, ImVec2(x, y), delta_style.colour, *r.delta);
        y += delta_sz.y;
    }
    auto separator = [&] {
        y += sep_pad;
        p.line(ImVec2(x, std::round(y) + 0.5f), ImVec2(x + width, std::round(y) + 0.5f), theme.stroke, 1.0f);
        y += 1.0f + sep_pad;
    };
    separator();
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const HoverReadoutRow& row = r.rows[i];
        auto st = cell_styles(row);
        auto tx = cell_texts(row);
        float row_base = ascent(value_style);
        float cx = x;
        for (int c = 0; c < columns; ++c) {
            const ui::TextStyle& s = st[static_cast<std::size_t>(c)];
            p.text(s.face, s.size, ImVec2(cx, y + row_base - ascent(s)), s.colour, *tx[static_cast<std::size_t>(c)]);
            cx += col_w[static_cast<std::size_t>(c)] + col_gap;
        }
        y += value_style.size + (i + 1 < r.rows.size() ? row_gap : 0.0f);
    }
    separator();
    p.text(small_weak.face, small_weak.size, ImVec2(x, y), small_weak.colour, r.footer);
    y += foot_sz.y;

    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(width, y - start.y));
}

namespace {

constexpr ui::Rgba8 cursor_colour{110, 110, 110, 110};

// Room above a lap plot's traces for its FIT button.
constexpr float k_fit_strip = 22.0f;

// The small "FIT" button at the left of the strip above the traces; true when clicked.
bool fit_button(ImGuiID id, ui::Rect area) {
    ImVec2 min(area.min.x, area.min.y - k_fit_strip + 2.0f);
    ImRect bb(min, ImVec2(min.x + 38.0f, min.y + 17.0f));
    ImVec2 m = ImGui::GetIO().MousePos;
    bool over_area = ImGui::IsMousePosValid() && m.x >= area.min.x && m.x < area.max.x && m.y >= area.min.y &&
                     m.y < area.max.y && ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    if (!ImGui::ItemAdd(bb, id)) return false;
    ui::publish_control("FIT", bb.Min, bb.Max);
    bool hovered = false;
    bool held = false;
    bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);

    ui::Rgba8 accent = ui::look_accent();
    ui::Painter p;
    if (over_area) {
        p.fill_rect({bb.Min, bb.Max}, ui::faded(accent, held ? 0.35f : hovered ? 0.22f : 0.1f));
        p.stroke_rect_inside({bb.Min, bb.Max}, ui::faded(accent, 0.6f), 1.0f);
    }
    ui::TextStyle ts = ui::coloured_style(11.0f, over_area ? accent : ui::faded(accent, 0.75f));
    ImVec2 sz = ui::text_size("FIT", ts);
    p.text(ts.face, ts.size, ImVec2(std::round(min.x + (38.0f - sz.x) * 0.5f), std::round(min.y + (17.0f - sz.y) * 0.5f)),
           ts.colour, "FIT");
    if (hovered) {
        ImGui::BeginTooltip();
        ui::label(fit_hint, ui::normal_style(11.0f), ui::Wrap::No);
        ImGui::EndTooltip();
    }
    return pressed;
}

}  // namespace

std::size_t lap_legend_rows(std::span<const ChannelSeries> lines, bool with_reference) {
    std::size_t rows = 0;
    for (const ChannelSeries& line : lines) rows += line.value != nullptr && !line.name.empty() ? 1 : 0;
    return rows + (with_reference && rows > 0 ? 1 : 0);
}

ui::Rgba8 reference_line_colour() { return ui::faded(ui::current_theme().text, 0.62f); }

PlotOptions lap_plot_options(const LapPlotSpec& plot) {
    PlotOptions o;
    o.height = std::max(plot.height, lap_plot_min_height(plot.legend_rows));
    o.top_margin = k_fit_strip;  // FIT stands above the traces, never on them
    o.include_x = PlotRange{0.0, 1.0};
    o.include_y = PlotRange{plot.y_min, plot.y_max};
    o.fit_x = false;
    o.fit_y = false;
    o.x_label = &lap_percent_label;
    o.legend_opacity = 0.55f;
    // The legend above the traces, right of the FIT button, where it does not hide them.
    o.legend_above_from = 50.0f;
    return o;
}

float lap_plot_min_height(std::size_t legend_rows) {
    PlotOptions o;
    o.top_margin = k_fit_strip;
    return plot_min_height(o, legend_rows);
}

PlotGutters lap_stack_gutters(std::span<const LapPlotSpec> plots, float width, ImGuiID x_range) {
    PlotGutters g;
    for (const LapPlotSpec& plot : plots) {
        PlotOptions o = lap_plot_options(plot);
        o.width = width;
        o.shared_x = x_range;
        g = widest(g, plot_gutters(plot.id, o));
    }
    return g;
}

std::optional<float> lap_channel_plot(std::string_view id, float height, double y_min, double y_max,
                                      std::span<const ChannelSeries> lines, std::span<const Sample> samples,
                                      std::span<const Sample> reference, std::optional<float> cursor,
                                      const LapPlotShare& share) {
    ImGui::PushID(id.data(), id.data() + id.size());
    ImGuiID fit_key = ImGui::GetID("##fit-request");
    ImGuiID fit_id = ImGui::GetID("##fit");
    ImGui::PopID();
    bool fit = ui::kept_bool(fit_key);
    if (fit) ui::keep_bool(fit_key, false);

    PlotOptions o = lap_plot_options({id, height, y_min, y_max, lap_legend_rows(lines, !reference.empty())});
    o.reset_view = fit;
    o.gutters = share.gutters;
    o.shared_x = share.x_range;

    std::optional<float> hover;
    ui::Rect area;
    bool hovered = false;
    {
        Plot plot(id, o);
        // Lines without a reader are left out rather than read through a null pointer.
        std::vector<const ChannelSeries*> drawn;
        for (const ChannelSeries& line : lines) {
            if (line.value != nullptr) drawn.push_back(&line);
        }
        std::vector<Plot::LineStyle> styles;
        auto over = [&](std::span<const Sample> points) {
            plot.lines(styles, points.size(), [&](std::size_t l, std::size_t i) {
                return PlotPoint{points[i].distance, drawn[l]->value(points[i])};
            });
        };
        const ui::Rgba8 ref_colour = reference_line_colour();
        if (!reference.empty()) {
            for (std::size_t l = 0; l < drawn.size(); ++l) styles.push_back({"", ref_colour, 1.4f});
            over(reference);
        }
        styles.clear();
        for (const ChannelSeries* line : drawn) styles.push_back({line->name, series_colour(*line), 2.0f});
        over(samples);
        if (!reference.empty() && !drawn.empty()) plot.key(reference_key, ref_colour);
        if (plot.hovered() && plot.pointer()) {
            if (auto i = nearest_sample(samples, plot.pointer()->x)) hover = samples[*i].distance;
        }
        std::optional<float> mark = hover ? hover : cursor;
        if (mark) {
            if (auto i = nearest_sample(samples, *mark)) plot.vertical_line(samples[*i].distance, cursor_colour, 1.0f);
        }
        area = plot.area();
        hovered = plot.hovered();
    }

    // The button stands inside the plot's own room: the layout goes on from under the plot
    // (set straight, as SetCursorScreenPos would count the item spacing into the extent).
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 after = window->DC.CursorPos;
    if (fit_button(fit_id, area)) ui::keep_bool(fit_key, true);
    window->DC.CursorPos = after;

    if (hovered && hover) {
        auto i = nearest_sample(samples, *hover);
        auto j = nearest_sample(reference, *hover);
        if (i) {
            ImGui::BeginTooltip();
            draw_hover_readout(plot_hover_readout(lines, samples[*i], j ? &reference[*j] : nullptr));
            ImGui::EndTooltip();
        }
    }
    return hover;
}

}  // namespace korvane::widgets
