#include "widgets/plot_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace korvane::widgets {

void extend_range(std::optional<PlotRange>& range, double v) {
    if (!std::isfinite(v)) return;
    if (!range) {
        range = PlotRange{v, v};
        return;
    }
    range->min = std::min(range->min, v);
    range->max = std::max(range->max, v);
}

PlotRange automatic_range(std::optional<PlotRange> data, std::optional<PlotRange> include) {
    std::optional<PlotRange> r = data;
    if (include) {
        extend_range(r, include->min);
        extend_range(r, include->max);
    }
    if (!r) return PlotRange{0.0, 1.0};
    if (!(r->span() > 0.0)) return PlotRange{r->min - 0.5, r->max + 0.5};
    return *r;
}

PlotRange zoom_range(PlotRange r, double at, double factor) {
    if (!std::isfinite(at) || !(factor > 0.0) || !std::isfinite(factor)) return r;
    PlotRange z{at - (at - r.min) * factor, at + (r.max - at) * factor};
    // Far enough in, doubles can no longer tell the two ends apart: stay where we are.
    if (!(z.span() > std::max(std::abs(z.min), std::abs(z.max)) * 1e-12) || !std::isfinite(z.span())) return r;
    return z;
}

PlotRange pan_range(PlotRange r, double from_px, double to_px, double length_px) {
    if (!(length_px > 0.0)) return r;
    double shift = (to_px - from_px) / length_px * r.span();
    if (!std::isfinite(shift)) return r;
    return PlotRange{r.min - shift, r.max - shift};
}

namespace {

double nice_step(double span, int wanted) {
    double raw = span / std::max(wanted, 1);
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    double unit = raw / power;
    double nice = unit < 1.5 ? 1.0 : unit < 3.5 ? 2.0 : unit < 7.5 ? 5.0 : 10.0;
    return nice * power;
}

}  // namespace

std::vector<double> axis_ticks(PlotRange r, int wanted) {
    std::vector<double> ticks;
    double span = r.span();
    if (!(span > 0.0) || !std::isfinite(span)) return ticks;
    double step = nice_step(span, wanted);
    if (!(step > 0.0) || !std::isfinite(step)) return ticks;
    double first = std::ceil(r.min / step - 1e-9);
    double last = std::floor(r.max / step + 1e-9);
    if (last - first > 1000.0) return ticks;
    for (double k = first; k <= last; k += 1.0) {
        double v = k * step;
        // −0 and the float dust of k × step would show as "-0" or "0.30000000000000004".
        if (std::abs(v) < step * 1e-9) v = 0.0;
        ticks.push_back(v);
    }
    return ticks;
}

std::string plain_tick_label(double value, double step) {
    int decimals = 0;
    if (step > 0.0 && std::isfinite(step) && step < 1.0) {
        decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
        decimals = std::clamp(decimals, 0, 9);
    }
    return fmt::format("{:.{}f}", value, decimals);
}

double PlotTransform::px_x(double x) const {
    return min.x + (x - view.x.min) / view.x.span() * (static_cast<double>(max.x) - min.x);
}

double PlotTransform::px_y(double y) const {
    return max.y - (y - view.y.min) / view.y.span() * (static_cast<double>(max.y) - min.y);
}

PlotPoint PlotTransform::to_plot(ImVec2 px) const {
    double w = static_cast<double>(max.x) - min.x;
    double h = static_cast<double>(max.y) - min.y;
    return PlotPoint{view.x.min + (px.x - min.x) / w * view.x.span(),
                     view.y.min + (max.y - px.y) / h * view.y.span()};
}

LineReducer::LineReducer(ImVec2 clip_min, ImVec2 clip_max, Emit emit)
    : x0_(clip_min.x), y0_(clip_min.y), x1_(clip_max.x), y1_(clip_max.y), emit_(std::move(emit)) {
    piece_.reserve(static_cast<std::size_t>(std::max(0.0, x1_ - x0_)) * 2 + 8);
}

LineReducer::~LineReducer() { finish(); }

void LineReducer::add_slow(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        flush_piece();
        have_prev_ = false;
        prev_inside_ = false;
        return;
    }
    if (!have_prev_) {
        if (inside(x, y)) put(x, y);
    } else {
        segment(prev_x_, prev_y_, x, y);
    }
    have_prev_ = true;
    prev_inside_ = inside(x, y);
    prev_x_ = x;
    prev_y_ = y;
}

void LineReducer::finish() {
    flush_piece();
    have_prev_ = false;
    prev_inside_ = false;
}

// Liang–Barsky: the part of the segment inside the clip rectangle, in double precision so a
// point far outside does not bend the part that shows.
void LineReducer::segment(double ax, double ay, double bx, double by) {
    double t0 = 0.0;
    double t1 = 1.0;
    double dx = bx - ax;
    double dy = by - ay;
    auto edge = [&](double p, double q) {
        if (p == 0.0) return q >= 0.0;
        double t = q / p;
        if (p < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!(edge(-dx, ax - x0_) && edge(dx, x1_ - ax) && edge(-dy, ay - y0_) && edge(dy, y1_ - ay))) {
        flush_piece();
        return;
    }
    if (t0 > 0.0) flush_piece();
    put(ax + t0 * dx, ay + t0 * dy);
    put(ax + t1 * dx, ay + t1 * dy);
    if (t1 < 1.0) flush_piece();
}

void LineReducer::flush_column() {
    if (run_count_ == 0) return;
    if (run_count_ == 1) {
        piece_.push_back(run_first_);
    } else if (run_count_ == 2) {
        piece_.push_back(run_first_);
        piece_.push_back(run_last_);
    } else if (run_low_at_ == run_high_at_) {
        piece_.push_back(run_first_);
        piece_.push_back(run_last_);
    } else if (run_low_at_ < run_high_at_) {
        piece_.push_back(run_low_);
        piece_.push_back(run_high_);
    } else {
        piece_.push_back(run_high_);
        piece_.push_back(run_low_);
    }
    run_count_ = 0;
}

void LineReducer::flush_piece() {
    flush_column();
    if (piece_.size() >= 2) emit_(piece_);
    piece_.clear();
    have_last_put_ = false;
}

PlotBounds equal_scale_bounds(PlotBounds b, double width_px, double height_px) {
    if (!(width_px > 0.0) || !(height_px > 0.0)) return b;
    const double ux = b.x.span() / width_px;
    const double uy = b.y.span() / height_px;
    auto widened = [](PlotRange r, double span) {
        const double mid = (r.min + r.max) * 0.5;
        return PlotRange{mid - span * 0.5, mid + span * 0.5};
    };
    if (ux < uy) b.x = widened(b.x, uy * width_px);
    if (uy < ux) b.y = widened(b.y, ux * height_px);
    return b;
}

}  // namespace korvane::widgets
