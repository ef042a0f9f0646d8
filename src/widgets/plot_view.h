#pragma once

// The arithmetic of the line-plot widget, free of ImGui state so it can be tested alone:
// view ranges and their zoom and pan, axis ticks, and the reduction of a long line to what a
// pixel column can show.
//
//   PlotRange r{0.0, 1.0};
//   r = zoom_range(r, 0.25, 0.8);        // 80 % as wide, 0.25 stays where it was
//   std::vector<double> t = axis_ticks(r, 10);
//   LineReducer red(clip_min, clip_max, [&](std::span<const ImVec2> run) { list->AddPolyline(...); });
//   red.add(px, py); ... red.finish();

#include <imgui.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane::widgets {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

struct PlotRange {
    double min = 0.0;
    double max = 1.0;
    double span() const { return max - min; }
    bool contains(double v) const { return v >= min && v <= max; }
    friend bool operator==(const PlotRange&, const PlotRange&) = default;
};

struct PlotBounds {
    PlotRange x;
    PlotRange y;
    friend bool operator==(const PlotBounds&, const PlotBounds&) = default;
};

// Grows a range to take a value in; NaN and infinities are ignored.
void extend_range(std::optional<PlotRange>& range, double v);

// The unzoomed range of an axis: the data's extent (when fitting to data) joined with the
// range that must always show. Nothing at all gives 0..1; a range of no width is widened by
// 0.5 each way so the axis can still be drawn.
PlotRange automatic_range(std::optional<PlotRange> data, std::optional<PlotRange> include);

// The bounds with one unit as long on both axes in an area of the given size: the axis
// with more pixels a unit is widened about its centre. An empty area leaves them as they are.
PlotBounds equal_scale_bounds(PlotBounds bounds, double width_px, double height_px);

// Zoomed by `factor` (below 1 zooms in) about the value `at`, which keeps its place.
PlotRange zoom_range(PlotRange r, double at, double factor);
// Shifted so that the value under `from_px` moves to `to_px`, on an axis `length_px` long.
PlotRange pan_range(PlotRange r, double from_px, double to_px, double length_px);

// Tick values at a round step (1, 2 or 5 times a power of ten) giving about `wanted` ticks.
std::vector<double> axis_ticks(PlotRange r, int wanted);
// A tick as a plain number with as many decimals as the step between ticks needs.
std::string plain_tick_label(double value, double step);

// Maps plot coordinates to pixels for a view shown in an area (y grows upwards).
struct PlotTransform {
    PlotBounds view;
    ImVec2 min;  // top-left of the drawing area
    ImVec2 max;

    double px_x(double x) const;
    double px_y(double y) const;
    PlotPoint to_plot(ImVec2 px) const;
};

// Turns a polyline in pixels into what can be seen of it: clipped to a rectangle (a little
// larger than the drawing area, so line ends do not show at the edges), broken where a value
// is not a number, and with each run of consecutive points that fall in one pixel column cut
// down to its lowest and highest point, in the order they came. A line of 9,000 points across
// a 1,200 px plot thus hands at most about 2,400 points to the draw list. Each piece of line
// is handed to `emit` (2 points or more).
class LineReducer {
public:
    using Emit = std::function<void(std::span<const ImVec2>)>;
    LineReducer(ImVec2 clip_min, ImVec2 clip_max, Emit emit);
    LineReducer(const LineReducer&) = delete;
    LineReducer& operator=(const LineReducer&) = delete;
    ~LineReducer();

    // Called for every point of every line: the common case (both ends of the segment
    // inside) stays inline.
    void add(double x_px, double y_px) {
        if (prev_inside_ && inside(x_px, y_px)) {
            put(x_px, y_px);
            prev_x_ = x_px;
            prev_y_ = y_px;
            return;
        }
        add_slow(x_px, y_px);
    }
    // Ends the current piece (also done by the destructor).
    void finish();

private:
    bool inside(double x, double y) const { return x >= x0_ && x <= x1_ && y >= y0_ && y <= y1_; }
    void add_slow(double x, double y);
    void segment(double ax, double ay, double bx, double by);
    void put(double x, double y) {
        if (have_last_put_ && x == last_put_x_ && y == last_put_y_) return;
        have_last_put_ = true;
        last_put_x_ = x;
        last_put_y_ = y;
        // Columns counted from the clip edge: never negative, so truncation is the floor.
        long column = static_cast<long>(x - x0_);
        ImVec2 p(static_cast<float>(x), static_cast<float>(y));
        if (run_count_ > 0 && column == column_) {
            if (p.y < run_low_.y) {
                run_low_ = p;
                run_low_at_ = run_count_;
            }
            if (p.y > run_high_.y) {
                run_high_ = p;
                run_high_at_ = run_count_;
            }
            run_last_ = p;
            ++run_count_;
            return;
        }
        flush_column();
        column_ = column;
        run_first_ = run_low_ = run_high_ = run_last_ = p;
        run_low_at_ = run_high_at_ = 0;
        run_count_ = 1;
    }
    void flush_column();
    void flush_piece();

    double x0_, y0_, x1_, y1_;
    Emit emit_;
    bool have_prev_ = false;
    bool prev_inside_ = false;
    double prev_x_ = 0.0;
    double prev_y_ = 0.0;
    // The piece being built and the column run not yet written into it.
    std::vector<ImVec2> piece_;
    bool have_last_put_ = false;
    double last_put_x_ = 0.0;
    double last_put_y_ = 0.0;
    long column_ = 0;
    int run_count_ = 0;
    ImVec2 run_first_;
    ImVec2 run_last_;
    ImVec2 run_low_;   // smallest y in pixels (highest value)
    ImVec2 run_high_;  // largest y in pixels
    int run_low_at_ = 0;
    int run_high_at_ = 0;
};

}  // namespace korvane::widgets
