#include "widgets/plot.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "ui/area.h"
#include "ui/look.h"
#include "ui/repaint.h"
#include "ui/text.h"

namespace korvane::widgets {

enum class Gesture : std::uint8_t { None, Pan, Box };

struct detail::PlotState {
    bool automatic = true;
    PlotBounds view;
    // What the items drew: the last complete frame's, and the one being collected.
    std::optional<PlotRange> extent_x;
    std::optional<PlotRange> extent_y;
    std::optional<PlotRange> next_extent_x;
    std::optional<PlotRange> next_extent_y;
    Gesture gesture = Gesture::None;
    bool gesture_x = true;
    bool gesture_y = true;
    ImVec2 gesture_from;
    PlotBounds gesture_view;
    ui::Rect area;
};

namespace {

constexpr float tick_text_px = 11.0f;
constexpr float axis_gap = 4.0f;
constexpr float fixed_range_inset_px = 3.0f;
constexpr float box_min_px = 4.0f;
constexpr double wheel_zoom_step = 0.8;
constexpr float legend_pad = 6.0f;
constexpr float legend_inset = 8.0f;

// Views belong to the ImGui context that drew them: a new context (a new window, a test)
// starts every plot unzoomed. The store goes with its context.
using ViewStore = std::unordered_map<ImGuiID, std::unique_ptr<detail::PlotState>>;

std::unordered_map<ImGuiContext*, ViewStore>& stores() {
    static std::unordered_map<ImGuiContext*, ViewStore> s;
    return s;
}

void drop_store(ImGuiContext* context, ImGuiContextHook*) { stores().erase(context); }

ViewStore& current_store() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    auto [it, added] = stores().try_emplace(context);
    if (added) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = &drop_store;
        ImGui::AddContextHook(context, &hook);
    }
    return it->second;
}

detail::PlotState& state_for(ImGuiID id) {
    std::unique_ptr<detail::PlotState>& s = current_store()[id];
    if (!s) s = std::make_unique<detail::PlotState>();
    return *s;
}

ui::Rgba8 unpack(float opacity, ui::Rgba8 c) { return opacity >= 1.0f ? c : ui::faded(c, opacity); }

std::string tick_text(TickLabel label, double value, double step) {
    return label != nullptr ? label(value) : plain_tick_label(value, step);
}

double step_of(const std::vector<double>& ticks) { return ticks.size() >= 2 ? ticks[1] - ticks[0] : 1.0; }

int wanted_ticks(float length_px, float per_tick_px) {
    return std::clamp(static_cast<int>(length_px / per_tick_px), 2, 16);
}

float legend_row_height() { return ui::normal_style(tick_text_px).size + 4.0f; }
float legend_height(std::size_t rows) { return legend_pad + legend_row_height() * static_cast<float>(rows); }

float clamp_px(double v, float lo, float hi) {
    if (std::isnan(v)) return lo;
    return static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

float x_axis_height() { return ui::weak_style(tick_text_px).size + axis_gap + 2.0f; }

ImVec2 frame_size(const PlotOptions& options) {
    float width = options.width > 0.0f ? options.width : ImGui::GetContentRegionAvail().x;
    return ImVec2(std::max(width, 40.0f), std::max(options.height, 30.0f));
}

// Where the data area stands inside the frame: the axes take the room their labels need at
// this view, and at least the gutters the options ask for.
struct AxisRoom {
    float top = 0.0f;
    float bottom = 0.0f;
    PlotGutters gutters;
};

AxisRoom axis_room(const PlotBounds& view, const PlotOptions& options, ImVec2 size) {
    ui::TextStyle ts = ui::weak_style(tick_text_px);
    AxisRoom room;
    room.bottom = x_axis_height();
    room.top = std::max(options.top_margin, 0.0f);
    float est_h = std::max(size.y - room.bottom - room.top, 10.0f);
    std::vector<double> yt = axis_ticks(view.y, wanted_ticks(est_h, 36.0f));
    float y_label_w = 0.0f;
    for (double v : yt) y_label_w = std::max(y_label_w, ui::text_size(tick_text(options.y_label, v, step_of(yt)), ts).x);
    room.gutters.left = std::max(std::ceil(y_label_w) + 2.0f * axis_gap + 2.0f, options.gutters.left);

    float est_w = std::max(size.x - room.gutters.left - 8.0f, 10.0f);
    std::vector<double> xt = axis_ticks(view.x, wanted_ticks(est_w, 90.0f));
    float last_w = xt.empty() ? 0.0f : ui::text_size(tick_text(options.x_label, xt.back(), step_of(xt)), ts).x;
    room.gutters.right = std::max({8.0f, std::ceil(last_w * 0.5f) + 2.0f, options.gutters.right});
    return room;
}

PlotRange automatic_x(const detail::PlotState& s, const PlotOptions& options) {
    return automatic_range(options.fit_x ? s.extent_x : std::nullopt, options.include_x);
}

// The x range a stack's plots share; none when the plot keeps its own.
const detail::PlotState* shared_x_state(const PlotOptions& options) {
    if (options.shared_x == 0) return nullptr;
    const ViewStore& store = current_store();
    auto it = store.find(options.shared_x);
    return it != store.end() ? it->second.get() : nullptr;
}

// The view a plot starts its frame with, before the pointer moves it: its own, with the x
// range of its stack when it shares one.
PlotBounds starting_view(const detail::PlotState& s, const PlotOptions& options) {
    PlotBounds view = !s.automatic && !options.reset_view
                          ? s.view
                          : PlotBounds{automatic_x(s, options),
                                       automatic_range(options.fit_y ? s.extent_y : std::nullopt, options.include_y)};
    if (const detail::PlotState* shared = shared_x_state(options); shared != nullptr && !options.reset_view) {
        view.x = shared->automatic ? automatic_x(s, options) : shared->view.x;
    }
    return view;
}

}  // namespace

PlotGutters widest(PlotGutters a, PlotGutters b) {
    return PlotGutters{std::max(a.left, b.left), std::max(a.right, b.right)};
}

PlotGutters plot_gutters(std::string_view id, const PlotOptions& options) {
    const ViewStore& store = current_store();
    auto it = store.find(ImGui::GetID(id.data(), id.data() + id.size()));
    const detail::PlotState fresh;
    const PlotBounds view = starting_view(it != store.end() ? *it->second : fresh, options);
    return axis_room(view, options, frame_size(options)).gutters;
}

float plot_min_height(const PlotOptions& options, std::size_t legend_rows) {
    // Room for the ticks a short axis is given (up to five) with air between their labels, or
    // the legend inside its insets, whichever is taller.
    const float labels = 4.5f * ui::weak_style(tick_text_px).size;
    const float legend = legend_rows == 0 ? 0.0f : 2.0f * legend_inset + legend_height(legend_rows);
    return std::ceil(std::max(options.top_margin, 0.0f) + std::max(labels, legend) + x_axis_height());
}

std::optional<PlotViewInfo> plot_view_info(ImGuiID id) {
    ViewStore& store = current_store();
    auto it = store.find(id);
    if (it == store.end()) return std::nullopt;
    return PlotViewInfo{it->second->view, it->second->automatic, it->second->area};
}

Plot::Plot(std::string_view id, const PlotOptions& options)
    : id_(ImGui::GetID(id.data(), id.data() + id.size())),
      state_(&state_for(id_)),
      list_(ImGui::GetWindowDrawList()),
      legend_(options.legend),
      legend_opacity_(options.legend_opacity),
      legend_above_from_(options.legend_above_from),
      top_margin_(std::max(options.top_margin, 0.0f)),
      opacity_(ui::area_opacity()) {
    detail::PlotState& s = *state_;
    if (options.reset_view) {
        s.automatic = true;
        s.gesture = Gesture::None;
        if (ImGui::GetActiveID() == id_) ImGui::ClearActiveID();
    }
    s.view = starting_view(s, options);
    // A stack zoomed along x by another of its plots: this one shows that range by hand too.
    if (const detail::PlotState* shared = shared_x_state(options);
        shared != nullptr && !shared->automatic && !options.reset_view) {
        s.automatic = false;
    }
    const PlotRange x_before = s.view.x;
    const bool automatic_before = s.automatic;
    s.next_extent_x.reset();
    s.next_extent_y.reset();
    ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 size = frame_size(options);
    layout(options, origin, size);
    handle_input(options);
    if (options.shared_x != 0) share_x(options, x_before, automatic_before);
    // The axes take the room the new view's labels need, in this frame already.
    layout(options, origin, size);
    if (options.equal_scales && s.automatic) {
        s.view = equal_scale_bounds(s.view, static_cast<double>(area_max_.x) - area_min_.x,
                                    static_cast<double>(area_max_.y) - area_min_.y);
    }
    hovered_ = frame_hovered_ && in_area(ImGui::GetIO().MousePos);
    transform_ = data_transform(s.view, options);
    if (ImGui::IsMousePosValid()) pointer_ = transform_.to_plot(ImGui::GetIO().MousePos);
    x_scale_ = (static_cast<double>(transform_.max.x) - transform_.min.x) / s.view.x.span();
    x_offset_ = transform_.min.x - s.view.x.min * x_scale_;
    y_scale_ = -(static_cast<double>(transform_.max.y) - transform_.min.y) / s.view.y.span();
    y_offset_ = transform_.max.y - s.view.y.min * y_scale_;
    fit_x_ = options.fit_x;
    fit_y_ = options.fit_y;
    s.area = ui::Rect{area_min_, area_max_};
    draw_frame(options);
    list_->PushClipRect(area_min_, area_max_, true);
}

void Plot::share_x(const PlotOptions& options, PlotRange x_before, bool automatic_before) {
    detail::PlotState& s = *state_;
    detail::PlotState& shared = state_for(options.shared_x);
    const bool fitted = options.reset_view || (s.automatic && !automatic_before);
    if (fitted) {
        if (!shared.automatic) ui::request_repaint();
        shared.automatic = true;
        s.view.x = automatic_x(s, options);
    } else if (s.view.x != x_before) {
        shared.automatic = false;
        shared.view.x = s.view.x;
        ui::request_repaint();  // the stack's plots drawn before this one follow in the next frame
    }
}

PlotTransform Plot::data_transform(const PlotBounds& view, const PlotOptions& options) const {
    const float inset = options.fit_y ? 0.0f : std::min(fixed_range_inset_px, (area_max_.y - area_min_.y) * 0.1f);
    return PlotTransform{view, ImVec2(area_min_.x, area_min_.y + inset), ImVec2(area_max_.x, area_max_.y - inset)};
}

Plot::~Plot() {
    list_->PopClipRect();
    detail::PlotState& s = *state_;
    if (s.gesture == Gesture::Box && ImGui::GetActiveID() == id_) {
        ImVec2 m = ImGui::GetIO().MousePos;
        ImVec2 a(std::clamp(std::min(s.gesture_from.x, m.x), area_min_.x, area_max_.x),
                 std::clamp(std::min(s.gesture_from.y, m.y), area_min_.y, area_max_.y));
        ImVec2 b(std::clamp(std::max(s.gesture_from.x, m.x), area_min_.x, area_max_.x),
                 std::clamp(std::max(s.gesture_from.y, m.y), area_min_.y, area_max_.y));
        ui::Painter p(list_);
        p.fill_rect({a, b}, ui::faded(ui::look_accent(), 0.15f));
        p.stroke_rect_inside({a, b}, ui::faded(ui::look_accent(), 0.8f), 1.0f);
    }
    if (legend_) draw_legend();
    // Fitting to the data follows what was drawn; when that moved, show it at once.
    if (visible_ && (s.extent_x != s.next_extent_x || s.extent_y != s.next_extent_y)) {
        s.extent_x = s.next_extent_x;
        s.extent_y = s.next_extent_y;
        if (s.automatic) ui::request_repaint();
    }
}

void Plot::layout(const PlotOptions& options, ImVec2 origin, ImVec2 size) {
    frame_min_ = origin;
    frame_max_ = ImVec2(frame_min_.x + size.x, frame_min_.y + size.y);
    const AxisRoom room = axis_room(state_->view, options, size);
    area_min_ = ImVec2(frame_min_.x + room.gutters.left, frame_min_.y + room.top);
    area_max_ = ImVec2(std::max(frame_max_.x - room.gutters.right, area_min_.x + 10.0f),
                       std::max(frame_max_.y - room.bottom, area_min_.y + 10.0f));
}

void Plot::handle_input(const PlotOptions& options) {
    detail::PlotState& s = *state_;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = ImGui::GetIO();
    ImRect bb(frame_min_, frame_max_);
    ImGui::ItemSize(bb.GetSize(), 0.0f);
    if (!ImGui::ItemAdd(bb, id_)) {
        visible_ = false;
        return;
    }

    // A drag or box that has left the plot goes on.
    if (g.ActiveId == id_) ImGui::KeepAliveID(id_);
    bool frame_hovered = ImGui::ItemHoverable(bb, id_);
    // A widget laid over the plot (its own small buttons) had the pointer last frame.
    if (frame_hovered && g.HoveredIdPreviousFrame != 0 && g.HoveredIdPreviousFrame != id_) frame_hovered = false;
    ImGui::SetItemAllowOverlap();

    bool mouse_valid = ImGui::IsMousePosValid();
    ImVec2 m = io.MousePos;
    bool in_area = this->in_area(m);
    // Over the area both axes move; over an axis strip, only that axis.
    bool on_x = in_area || (mouse_valid && m.y >= area_max_.y && m.x >= area_min_.x);
    bool on_y = in_area || (mouse_valid && m.x < area_min_.x && m.y < area_max_.y);
    PlotTransform before = data_transform(s.view, options);

    if (frame_hovered && options.zoom && io.MouseWheel != 0.0f && (on_x || on_y)) {
        ImGui::SetItemUsingMouseWheel();
        double factor = std::pow(wheel_zoom_step, static_cast<double>(io.MouseWheel));
        PlotPoint at = before.to_plot(m);
        if (on_x) s.view.x = zoom_range(s.view.x, at.x, factor);
        if (on_y) s.view.y = zoom_range(s.view.y, at.y, factor);
        s.automatic = false;
    }

    if (frame_hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && (on_x || on_y)) {
        if (options.double_click_reset && in_area && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            s.automatic = true;
            s.gesture = Gesture::None;
        } else if (options.drag) {
            ImGui::SetActiveID(id_, g.CurrentWindow);
            ImGui::SetFocusID(id_, g.CurrentWindow);
            s.gesture = Gesture::Pan;
            s.gesture_x = on_x;
            s.gesture_y = on_y;
            s.gesture_from = m;
            s.gesture_view = s.view;
        }
    } else if (frame_hovered && options.box_zoom && in_area && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        ImGui::SetActiveID(id_, g.CurrentWindow);
        s.gesture = Gesture::Box;
        s.gesture_from = m;
    }

    if (g.ActiveId != id_) {
        s.gesture = Gesture::None;
    } else if (s.gesture == Gesture::Pan) {
        if (io.MouseDown[ImGuiMouseButton_Left]) {
            if (mouse_valid && (m.x != s.gesture_from.x || m.y != s.gesture_from.y)) {
                double w = static_cast<double>(area_max_.x) - area_min_.x;
                double h = static_cast<double>(area_max_.y) - area_min_.y;
                if (s.gesture_x) s.view.x = pan_range(s.gesture_view.x, s.gesture_from.x, m.x, w);
                // Screen y grows downwards, values upwards.
                if (s.gesture_y) s.view.y = pan_range(s.gesture_view.y, m.y, s.gesture_from.y, h);
                s.automatic = false;
            }
        } else {
            s.gesture = Gesture::None;
            ImGui::ClearActiveID();
        }
    } else if (s.gesture == Gesture::Box) {
        if (!io.MouseDown[ImGuiMouseButton_Right]) {
            ImVec2 a(std::clamp(s.gesture_from.x, area_min_.x, area_max_.x),
                     std::clamp(s.gesture_from.y, area_min_.y, area_max_.y));
            ImVec2 b(std::clamp(m.x, area_min_.x, area_max_.x), std::clamp(m.y, area_min_.y, area_max_.y));
            if (mouse_valid && std::abs(a.x - b.x) > box_min_px && std::abs(a.y - b.y) > box_min_px) {
                PlotPoint pa = before.to_plot(a);
                PlotPoint pb = before.to_plot(b);
                s.view.x = PlotRange{std::min(pa.x, pb.x), std::max(pa.x, pb.x)};
                s.view.y = PlotRange{std::min(pa.y, pb.y), std::max(pa.y, pb.y)};
                s.automatic = false;
            }
            s.gesture = Gesture::None;
            ImGui::ClearActiveID();
        }
    }

    frame_hovered_ = frame_hovered;
}

bool Plot::in_area(ImVec2 m) const {
    return ImGui::IsMousePosValid(&m) && m.x >= area_min_.x && m.x < area_max_.x && m.y >= area_min_.y &&
           m.y < area_max_.y;
}

void Plot::draw_frame(const PlotOptions& options) {
    ui::Theme theme = ui::current_theme();
    ui::Painter p(list_);
    ui::Rect area{area_min_, area_max_};
    p.fill_rect(area, theme.widget_fill);

    ui::TextStyle ts = ui::weak_style(tick_text_px);
    ui::Rgba8 grid = ui::faded(theme.stroke, 0.45f);
    float w = area_max_.x - area_min_.x;
    float h = area_max_.y - area_min_.y;

    std::vector<double> xt = axis_ticks(transform_.view.x, wanted_ticks(w, 90.0f));
    double xs = step_of(xt);
    for (double v : xt) {
        float x = std::round(static_cast<float>(transform_.px_x(v)));
        if (x < area_min_.x - 0.5f || x > area_max_.x + 0.5f) continue;
        p.line(ImVec2(x, area_min_.y), ImVec2(x, area_max_.y), grid, 1.0f);
        std::string text = tick_text(options.x_label, v, xs);
        if (text.empty()) continue;
        ImVec2 sz = ui::text_size(text, ts);
        p.text(ts.face, ts.size, ImVec2(std::round(x - sz.x * 0.5f), area_max_.y + axis_gap), ts.colour, text);
    }

    std::vector<double> yt = axis_ticks(transform_.view.y, wanted_ticks(h, 36.0f));
    double ys = step_of(yt);
    // A label that would touch the one drawn before it is left out; its grid line stays.
    float free_above = std::numeric_limits<float>::infinity();
    for (double v : yt) {
        float y = std::round(static_cast<float>(transform_.px_y(v)));
        if (y < area_min_.y - 0.5f || y > area_max_.y + 0.5f) continue;
        p.line(ImVec2(area_min_.x, y), ImVec2(area_max_.x, y), grid, 1.0f);
        std::string text = tick_text(options.y_label, v, ys);
        if (text.empty()) continue;
        ImVec2 sz = ui::text_size(text, ts);
        const float top = std::round(y - sz.y * 0.5f);
        if (top + sz.y + 2.0f > free_above) continue;
        p.text(ts.face, ts.size, ImVec2(area_min_.x - axis_gap - sz.x, top), ts.colour, text);
        free_above = top;
    }
    p.stroke_rect_inside(area, theme.stroke, theme.stroke_width);
}

bool Plot::draw_legend_above() {
    if (!legend_above_from_) return false;
    ui::TextStyle ts = ui::normal_style(tick_text_px);
    constexpr float swatch = 12.0f;
    constexpr float between = 14.0f;
    const float row_h = legend_row_height();
    if (top_margin_ < row_h) return false;
    float width = 0.0f;
    for (const LegendEntry& e : legend_entries_) width += swatch + 5.0f + std::ceil(ui::text_size(e.name, ts).x) + between;
    width -= between;
    const float right = area_max_.x;
    const float left = right - width;
    if (left < area_min_.x + *legend_above_from_) return false;
    ui::Painter p(list_);
    const float top = std::round(area_min_.y - top_margin_ + (top_margin_ - row_h) * 0.5f);
    const float mid = std::round(top + row_h * 0.5f);
    float x = left;
    for (const LegendEntry& e : legend_entries_) {
        p.fill_rect({ImVec2(x, mid - 1.0f), ImVec2(x + swatch, mid + 1.0f)}, e.colour);
        x += swatch + 5.0f;
        p.text(ts.face, ts.size, ImVec2(x, top + 2.0f), ts.colour, e.name);
        x += std::ceil(ui::text_size(e.name, ts).x) + between;
    }
    return true;
}

void Plot::draw_legend() {
    if (legend_entries_.empty() || draw_legend_above()) return;
    ui::Theme theme = ui::current_theme();
    ui::TextStyle ts = ui::normal_style(tick_text_px);
    constexpr float pad = legend_pad;
    constexpr float swatch = 12.0f;
    constexpr float inset = legend_inset;
    float row_h = legend_row_height();
    float text_w = 0.0f;
    for (const LegendEntry& e : legend_entries_) text_w = std::max(text_w, ui::text_size(e.name, ts).x);
    float box_w = pad + swatch + 5.0f + std::ceil(text_w) + pad;
    float box_h = legend_height(legend_entries_.size());
    ImVec2 max(area_max_.x - inset, area_min_.y + inset + box_h);
    ImVec2 min(max.x - box_w, area_min_.y + inset);
    ui::Painter p(list_);
    p.fill_rect({min, max}, ui::faded(ui::look_background(), legend_opacity_));
    p.stroke_rect_inside({min, max}, ui::faded(theme.stroke, 0.8f), 1.0f);
    float y = min.y + pad * 0.5f;
    for (const LegendEntry& e : legend_entries_) {
        float mid = std::round(y + row_h * 0.5f);
        p.fill_rect({ImVec2(min.x + pad, mid - 1.0f), ImVec2(min.x + pad + swatch, mid + 1.0f)}, e.colour);
        p.text(ts.face, ts.size, ImVec2(min.x + pad + swatch + 5.0f, y + 2.0f), ts.colour, e.name);
        y += row_h;
    }
}

ImVec2 Plot::to_pixels(PlotPoint p) const {
    return ImVec2(static_cast<float>(transform_.px_x(p.x)), static_cast<float>(transform_.px_y(p.y)));
}

void Plot::note_extent(PlotPoint p) {
    if (fit_x_) extend_range(state_->next_extent_x, p.x);
    if (fit_y_) extend_range(state_->next_extent_y, p.y);
}

void Plot::add_legend(std::string_view name, ui::Rgba8 colour) {
    if (name.empty()) return;
    for (const LegendEntry& e : legend_entries_) {
        if (e.name == name) return;
    }
    legend_entries_.push_back({std::string(name), colour});
}

Plot::LineSetup Plot::line_setup(std::string_view name, ui::Rgba8 colour, float width) {
    add_legend(name, colour);
    ImU32 col = ui::to_imgui(unpack(opacity_, colour));
    ImDrawList* list = list_;
    float margin = width + 2.0f;
    return LineSetup{ImVec2(area_min_.x - margin, area_min_.y - margin), ImVec2(area_max_.x + margin, area_max_.y + margin),
                     [list, col, width](std::span<const ImVec2> piece) {
                         list->AddPolyline(piece.data(), static_cast<int>(piece.size()), col, ImDrawFlags_None, width);
                     }};
}

LineReducer Plot::begin_line(std::string_view name, ui::Rgba8 colour, float width) {
    LineSetup setup = line_setup(name, colour, width);
    return LineReducer(setup.clip_min, setup.clip_max, std::move(setup.emit));
}

std::unique_ptr<LineReducer> Plot::begin_owned_line(std::string_view name, ui::Rgba8 colour, float width) {
    LineSetup setup = line_setup(name, colour, width);
    return std::make_unique<LineReducer>(setup.clip_min, setup.clip_max, std::move(setup.emit));
}

void Plot::line(std::string_view name, std::span<const PlotPoint> points, ui::Rgba8 colour, float width) {
    line(name, points.size(), [&](std::size_t i) { return points[i]; }, colour, width);
}

void Plot::band(PlotPoint a, PlotPoint b, ui::Rgba8 colour) {
    if (!visible_) return;
    note_extent(a);
    note_extent(b);
    float lo_x = area_min_.x - 4.0f;
    float hi_x = area_max_.x + 4.0f;
    float lo_y = area_min_.y - 4.0f;
    float hi_y = area_max_.y + 4.0f;
    float x0 = clamp_px(transform_.px_x(std::min(a.x, b.x)), lo_x, hi_x);
    float x1 = clamp_px(transform_.px_x(std::max(a.x, b.x)), lo_x, hi_x);
    float y0 = clamp_px(transform_.px_y(std::max(a.y, b.y)), lo_y, hi_y);
    float y1 = clamp_px(transform_.px_y(std::min(a.y, b.y)), lo_y, hi_y);
    if (x1 <= x0 || y1 <= y0) return;
    ui::Painter(list_).fill_rect({ImVec2(x0, y0), ImVec2(x1, y1)}, colour);
}

void Plot::vertical_line(double x, ui::Rgba8 colour, float width) {
    double px = transform_.px_x(x);
    if (!std::isfinite(px) || px < area_min_.x - width || px > area_max_.x + width) return;
    float fx = static_cast<float>(px);
    ui::Painter(list_).line(ImVec2(fx, area_min_.y), ImVec2(fx, area_max_.y), colour, width);
}

void Plot::horizontal_line(double y, ui::Rgba8 colour, float width) {
    double py = transform_.px_y(y);
    if (!std::isfinite(py) || py < area_min_.y - width || py > area_max_.y + width) return;
    float fy = static_cast<float>(py);
    ui::Painter(list_).line(ImVec2(area_min_.x, fy), ImVec2(area_max_.x, fy), colour, width);
}

void Plot::scatter(std::string_view name, std::span<const PlotPoint> points, float radius, ui::Rgba8 colour) {
    if (!visible_ || points.empty()) return;
    add_legend(name, colour);
    ImU32 col = ui::to_imgui(unpack(opacity_, colour));
    for (const PlotPoint& pt : points) {
        note_extent(pt);
        double x = transform_.px_x(pt.x);
        double y = transform_.px_y(pt.y);
        if (!(x >= area_min_.x - radius && x <= area_max_.x + radius && y >= area_min_.y - radius &&
              y <= area_max_.y + radius)) {
            continue;
        }
        list_->AddCircleFilled(ImVec2(static_cast<float>(x), static_cast<float>(y)), radius, col, 8);
    }
}

}  // namespace korvane::widgets
