#pragma once

// The line-plot widget, drawn on ImDrawList. A Plot object is one plot for one frame: the
// constructor lays out the frame and axes, reads the pointer (wheel zoom at the pointer, drag
// to pan, right-drag box zoom, double-click back to the unzoomed view; over an axis strip
// only that axis moves) and draws the grid; the item calls draw into the data area, clipped;
// the destructor draws the legend and takes the layout room. The view (zoom and pan) is kept
// per plot id between frames while this ImGui context lives.
//
//   PlotOptions o;
//   o.height = 180.0f;
//   o.include_x = PlotRange{0.0, 1.0};
//   o.fit_x = o.fit_y = false;
//   o.x_label = lap_percent_label;
//   {
//       Plot plot("tel-speed", o);
//       plot.line("km/h", samples.size(), [&](std::size_t i) { return PlotPoint{...}; }, colour, 2.0f);
//       if (plot.hovered()) use(plot.pointer());
//   }

#include <imgui.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colour.h"
#include "ui/painter.h"
#include "widgets/plot_view.h"

namespace korvane::widgets {

using TickLabel = std::string (*)(double value);

// The room beside a plot's data area: its y labels on the left, half its last x label on the
// right. Plots stacked over one x axis take the widest of the stack, so their data areas start
// and end at the same x.
struct PlotGutters {
    float left = 0.0f;
    float right = 0.0f;
    friend bool operator==(const PlotGutters&, const PlotGutters&) = default;
};
PlotGutters widest(PlotGutters a, PlotGutters b);

struct PlotOptions {
    float height = 200.0f;
    float width = 0.0f;  // 0: the width available
    float top_margin = 6.0f;  // above the data area, inside the height
    // The unzoomed view: the extent of what the plot drew (on the axes that fit their data)
    // joined with the ranges that must always show.
    std::optional<PlotRange> include_x;
    std::optional<PlotRange> include_y;
    bool fit_x = true;
    bool fit_y = true;
    bool zoom = true;  // the wheel zooms at the pointer
    bool drag = true;  // the left button pans
    bool box_zoom = true;
    bool double_click_reset = true;
    bool legend = true;
    float legend_opacity = 0.55f;  // of the window background behind the legend
    // The legend in one row in the top margin, right-aligned, clear of the lines, when the row
    // fits between this many pixels right of the data area's left edge (the margin's left is the
    // caller's own small controls) and its right edge; otherwise in its box over the data.
    std::optional<float> legend_above_from;
    // One unit as many pixels across as up: the axis with more pixels a unit widens about
    // its centre (while the view follows the data, not once zoomed by hand).
    bool equal_scales = false;
    TickLabel x_label = nullptr;   // null: plain numbers
    TickLabel y_label = nullptr;
    // Back to the unzoomed view in this frame, before anything is drawn.
    bool reset_view = false;
    // At least this room beside the data area (a stack's shared gutters).
    PlotGutters gutters{};
    // Plots given the same id show one x range: zooming, panning or fitting one along x moves
    // them all (those drawn earlier in the frame follow in the next). 0: the plot's own.
    ImGuiID shared_x = 0;
};

// What the plot of this id needs beside its data area in this frame, from its kept view and its
// options (width 0: the width available), as its constructor will lay it out unless the pointer
// zooms it in this frame: a stack measures every plot with it before drawing the first.
PlotGutters plot_gutters(std::string_view id, const PlotOptions& options);

// The least height at which the x labels, the y labels of a short axis and a legend of `legend_rows`
// entries stand clear of each other and of the top margin.
float plot_min_height(const PlotOptions& options, std::size_t legend_rows);

// What a plot remembers, for screens and tests that look at a plot they drew.
struct PlotViewInfo {
    PlotBounds view;
    bool automatic = true;  // following the unzoomed view
    ui::Rect area;          // the data area in the last frame
};
std::optional<PlotViewInfo> plot_view_info(ImGuiID id);

namespace detail {
struct PlotState;
}

class Plot {
public:
    Plot(std::string_view id, const PlotOptions& options);
    ~Plot();
    Plot(const Plot&) = delete;
    Plot& operator=(const Plot&) = delete;

    ImGuiID id() const { return id_; }
    // The data area (inside the axes) on screen.
    ui::Rect area() const { return {area_min_, area_max_}; }
    const PlotBounds& view() const { return transform_.view; }
    // The pointer inside the data area, with no other widget or window in the way.
    bool hovered() const { return hovered_; }
    // The pointer in plot coordinates, wherever it is; none without a pointer.
    std::optional<PlotPoint> pointer() const { return pointer_; }
    ImVec2 to_pixels(PlotPoint p) const;

    // An empty name keeps an item out of the legend.
    void line(std::string_view name, std::span<const PlotPoint> points, ui::Rgba8 colour, float width);
    template <class PointAt>
    void line(std::string_view name, std::size_t count, PointAt&& point_at, ui::Rgba8 colour, float width) {
        if (!visible_) return;
        LineReducer reducer = begin_line(name, colour, width);
        for (std::size_t i = 0; i < count; ++i) add_point(reducer, point_at(i));
    }
    // Several lines over the same points in one pass (each sample read once for all of
    // them): point_at(line, i) gives point i of line `line`.
    struct LineStyle {
        std::string_view name;
        ui::Rgba8 colour;
        float width = 1.0f;
    };
    template <class PointAt>
    void lines(std::span<const LineStyle> styles, std::size_t count, PointAt&& point_at) {
        if (!visible_ || styles.empty()) return;
        std::vector<std::unique_ptr<LineReducer>> reducers;
        reducers.reserve(styles.size());
        for (const LineStyle& st : styles) reducers.push_back(begin_owned_line(st.name, st.colour, st.width));
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t l = 0; l < reducers.size(); ++l) add_point(*reducers[l], point_at(l, i));
        }
    }
    // A filled rectangle between two corners in plot coordinates, without outline.
    void band(PlotPoint a, PlotPoint b, ui::Rgba8 colour);
    // Lines across the whole data area.
    void vertical_line(double x, ui::Rgba8 colour, float width);
    void horizontal_line(double y, ui::Rgba8 colour, float width);
    // A legend entry for lines drawn without a name (one entry for several of them).
    void key(std::string_view name, ui::Rgba8 colour) { add_legend(name, colour); }
    // Filled circles of a radius in pixels; no points, no legend entry either.
    void scatter(std::string_view name, std::span<const PlotPoint> points, float radius, ui::Rgba8 colour);

private:
    LineReducer begin_line(std::string_view name, ui::Rgba8 colour, float width);
    std::unique_ptr<LineReducer> begin_owned_line(std::string_view name, ui::Rgba8 colour, float width);
    struct LineSetup {
        ImVec2 clip_min;
        ImVec2 clip_max;
        LineReducer::Emit emit;
    };
    LineSetup line_setup(std::string_view name, ui::Rgba8 colour, float width);
    void add_point(LineReducer& reducer, PlotPoint p) {
        if (fit_x_ || fit_y_) note_extent(p);
        reducer.add(x_offset_ + p.x * x_scale_, y_offset_ + p.y * y_scale_);
    }
    void note_extent(PlotPoint p);
    void add_legend(std::string_view name, ui::Rgba8 colour);
    void layout(const PlotOptions& options, ImVec2 origin, ImVec2 size);
    void handle_input(const PlotOptions& options);
    void share_x(const PlotOptions& options, PlotRange x_before, bool automatic_before);
    void draw_frame(const PlotOptions& options);
    void draw_legend();
    bool draw_legend_above();
    bool in_area(ImVec2 pointer) const;
    // Values to pixels over the data area; a fixed value range stands a few pixels inside the
    // frame, so a line at the range's top or bottom is seen rather than lost on the edge.
    PlotTransform data_transform(const PlotBounds& view, const PlotOptions& options) const;

    ImGuiID id_ = 0;
    detail::PlotState* state_ = nullptr;
    bool visible_ = true;
    ImDrawList* list_ = nullptr;
    ImVec2 frame_min_;
    ImVec2 frame_max_;
    ImVec2 area_min_;
    ImVec2 area_max_;
    PlotTransform transform_;
    // transform_ as pixel = offset + value × scale, for the per-point loop.
    double x_scale_ = 1.0;
    double x_offset_ = 0.0;
    double y_scale_ = 1.0;
    double y_offset_ = 0.0;
    // Only axes that fit their data need the extent of what is drawn.
    bool fit_x_ = true;
    bool fit_y_ = true;
    bool hovered_ = false;
    bool frame_hovered_ = false;
    std::optional<PlotPoint> pointer_;
    bool legend_ = true;
    float legend_opacity_ = 0.55f;
    std::optional<float> legend_above_from_;
    float top_margin_ = 0.0f;
    float opacity_ = 1.0f;
    struct LegendEntry {
        std::string name;
        ui::Rgba8 colour;
    };
    std::vector<LegendEntry> legend_entries_;
};

}  // namespace korvane::widgets
