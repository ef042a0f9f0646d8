#include "screens/circuit/circuit_tab.h"

#include <imgui.h>

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "circuit/circuit_paint.h"
#include "circuit/circuit_scene.h"
#include "kvl/eval.h"
#include "live/live_state.h"
#include "live/road_edge.h"
#include "modules/module_list.h"
#include "screens/car/car_panel.h"
#include "screens/kvl/user_screens.h"
#include "telemetry/lap_math.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/keys.h"
#include "ui/look.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/panel.h"
#include "widgets/readouts.h"

namespace korvane::circuit {
namespace {

constexpr std::string_view k_cost_text =
    "Costs more than the other screens — a surface, redrawn while you turn it. PLAIN if your machine is busy.";
constexpr std::string_view k_separator = "  ·  ";
constexpr std::string_view k_no_circuit_text =
    "This is drawn from the circuit's own line, which ships beside the track in the game's files. Nothing was found "
    "for the track that is loaded — a mod track without one, or no session yet.";
constexpr float k_slider_width = 110.0f;
constexpr float k_profile_height = 60.0f;

std::string_view camera_text(const CircuitView& view) {
    return view.camera == CameraMode::Free ? "W A S D to move, R and F for up and down, drag to look"
                                           : "drag to turn it, the circuit's own elevation";
}

std::string_view detail_text(HowMuch how_much) {
    switch (how_much) {
        case HowMuch::Plain: return "The road and your lap. Cheapest — for a machine the game is already using all of.";
        case HowMuch::Full:
            return "And your quickest lap's own line under this one, the kerbs, the pit lane, the start line and the "
                   "shadow on the ground. What this screen is for.";
        case HowMuch::Everything:
            return "And the corner names, the sector lines and the height profile under it. The most this can draw, "
                   "and the most it can cost.";
    }
    return {};
}

// Items laid left to right at the height of a button, onto the next line when one would not fit.
class ControlRow {
public:
    ControlRow() : right_(ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x) {}

    void place(float width, float gap = -1.0f) {
        if (first_) {
            first_ = false;
            return;
        }
        const float spacing = gap >= 0.0f ? gap : next_gap_ >= 0.0f ? next_gap_ : ImGui::GetStyle().ItemSpacing.x;
        next_gap_ = -1.0f;
        ImGui::SameLine(0.0f, spacing);
        if (ImGui::GetCursorScreenPos().x + width > right_) ImGui::NewLine();
    }

    // A caption centred on the row's height.
    void caption(std::string_view text, const ui::TextStyle& style, float gap = -1.0f) {
        const ImVec2 size = ui::text_size(text, style);
        place(size.x, gap);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ui::paint_text({at.x, at.y + (widgets::button_height - size.y) * 0.5f}, text, style);
        ImGui::Dummy({size.x, widgets::button_height});
    }

    bool button(std::string_view caption, bool secondary, float gap = -1.0f) {
        place(widgets::button_width(caption), gap);
        return widgets::button(caption, secondary);
    }

    void slider(std::string_view caption, float& value, float low, float high, std::string_view suffix) {
        this->caption(caption, ui::coloured_style(11.0f, ui::current_theme().weak_text));
        place(k_slider_width);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        {
            ui::StockFont font(11.0f);
            const float frame = ImGui::GetFrameHeight();
            ImGui::SetCursorScreenPos({at.x, at.y + std::max(0.0f, (widgets::button_height - frame) * 0.5f)});
            ImGui::SetNextItemWidth(k_slider_width);
            const std::string id = fmt::format("##{}", caption);
            ImGui::SliderFloat(id.c_str(), &value, low, high, "", ImGuiSliderFlags_AlwaysClamp);
            ui::publish_last_item(caption);
        }
        ImGui::SetCursorScreenPos(at);
        ImGui::Dummy({k_slider_width, widgets::button_height});
        this->caption(fmt::format("{:.0f}{}", value, suffix), ui::coloured_style(11.0f, ui::look_colour(1)));
        next_gap_ = 10.0f;
    }

private:
    float right_;
    bool first_ = true;
    float next_gap_ = -1.0f;  // what the last item asks to leave after it
};

void colour_by_row(CircuitView& view) {
    ControlRow row;
    const ui::TextStyle caption = ui::coloured_style(11.0f, ui::look_colour(2));
    row.caption("COLOUR BY", caption);
    struct Choice {
        std::string_view caption;
        ColourBy value;
    };
    const Choice choices[] = {{"AGAINST YOUR BEST", ColourBy::AgainstBest}, {"SPEED", ColourBy::Speed},
                              {"THROTTLE", ColourBy::Throttle},             {"BRAKE", ColourBy::Brake},
                              {"GEAR", ColourBy::Gear},                     {"HEIGHT", ColourBy::Height}};
    for (const Choice& c : choices) {
        if (row.button(c.caption, view.colour_by != c.value)) click_colour_by(view, c.value);
    }
    if (row.button("NOTHING", view.colour_by != ColourBy::Nothing)) view.colour_by = ColourBy::Nothing;
    row.caption("HOW MUCH", caption, 14.0f);
    const std::pair<std::string_view, HowMuch> levels[] = {
        {"PLAIN", HowMuch::Plain}, {"FULL", HowMuch::Full}, {"EVERYTHING", HowMuch::Everything}};
    for (const auto& [text, level] : levels) {
        if (row.button(text, view.how_much != level)) view.how_much = level;
    }
}

void camera_row(CircuitView& view) {
    ControlRow row;
    row.slider("TURN", view.turn, 0.0f, 360.0f, "°");
    row.slider("TIP", view.tip, 0.0f, 85.0f, "°");
    row.slider("ZOOM", view.zoom, 0.5f, 4.0f, "×");
    if (row.button("FROM ABOVE", false)) from_above(view);
    if (row.button("FREE CAMERA", view.camera != CameraMode::Free)) toggle_free_camera(view);
    if (row.button("PUT IT BACK", false)) put_it_back(view);
}

void view_controls_body(CircuitView& view) {
    colour_by_row(view);
    ui::add_space(4.0f);
    camera_row(view);
    ui::add_space(4.0f);
    const std::string line = fmt::format("{}{}{}{}{}", k_cost_text, k_separator, camera_text(view), k_separator,
                                         view.has_width ? "the road's own width" : "no width in this track's files");
    ui::label(line, ui::coloured_style(11.0f, ui::look_colour(5)));
    ui::label(detail_text(view.how_much), ui::coloured_style(11.0f, ui::look_colour(1)));
}

void no_circuit_body() { ui::label(k_no_circuit_text, ui::coloured_style(11.0f, ui::look_colour(1))); }

FlyKeys held_keys() {
    FlyKeys keys;
    keys.forward = ui::letter_held('W');
    keys.back = ui::letter_held('S');
    keys.left = ui::letter_held('A');
    keys.right = ui::letter_held('D');
    keys.up = ui::letter_held('R');
    keys.down = ui::letter_held('F');
    keys.fast = ImGui::GetIO().KeyShift;
    return keys;
}

}  // namespace

CircuitCopy copy_circuit_frame(const LiveState& live, CircuitView& view, Clock::time_point now) {
    CircuitCopy copy;
    if (view.track.generation != live.track_generation) {
        view.track.generation = live.track_generation;
        view.track.content = live.track_content;
        view.track.line = live.circuit_line;
        view.track.pit_lane = live.pit_lane;
        copy.track_changed = true;
    }
    if (view.car_shape != live.car_shape) view.car_shape = live.car_shape;

    const SampleRing& ring = live.samples;
    const std::size_t n = std::min(live.current_lap_samples, ring.size());
    const std::size_t first = ring.size() - n;
    for (std::size_t i = first; i < ring.size(); ++i) copy.top_speed = std::max(copy.top_speed, ring[i].speed);
    const std::size_t step = section_step(n);
    copy.lap.reserve((n + step - 1) / step);
    for (std::size_t i = first; i < ring.size(); i += step) copy.lap.push_back(ring[i]);
    if (!ring.empty()) copy.newest = ring.newest();

    copy.stamp = best_lap_stamp(live.laps);
    if (best_refresh_due(view, copy.stamp, now)) {
        copy.laps = live.laps;
        copy.take_best = true;
    }
    return copy;
}

void settle_circuit_copy(CircuitView& view, CircuitCopy& copy, Clock::time_point now) {
    if (copy.track_changed || view.points.size() != view.track.content.ai_line.size()) {
        view.points = lifted_points(view.track.content.ai_line);
        view.projection.reset();
    }
    if (copy.take_best) {
        view.best_stamp = copy.stamp;
        view.best_refreshed_at = now;
        const LapSamplePair pair = best_and_last_lap_samples(copy.laps);
        if (view.against_best) kvl::prepare_lap_values(*view.against_best, {}, pair.best, pair.last);
        view.best_lap = thin_to_sections(pair.best);
        copy.laps.clear();
    }
}

CircuitScreen::CircuitScreen(std::optional<Module> entry, const Clock& clock)
    : entry_(std::move(entry)), clock_(clock), view_(fresh_circuit_view()) {}

void CircuitScreen::ui(LiveState& live) { circuit_screen_ui(*this, live); }

std::unique_ptr<Screen> make_circuit_screen(std::optional<Module> entry, const Clock& clock) {
    return std::make_unique<CircuitScreen>(std::move(entry), clock);
}

std::vector<std::unique_ptr<Screen>> circuit_tab_screens() {
    std::optional<Module> entry;
    if (const Module* m = find_module(init_module_list(), "circuit")) entry = *m;
    std::vector<std::unique_ptr<Screen>> out;
    out.push_back(make_circuit_screen(std::move(entry)));
    return out;
}

void circuit_screen_ui(CircuitScreen& tab, LiveState& live) {
    if (tab.entry()) widgets::show_tinted_card([&] { kvl::module_screen_banner(*tab.entry()); });
    CircuitView& view = tab.view();
    const Clock::time_point now = tab.clock().now();
    CircuitCopy copy;
    {
        std::lock_guard lock(live.mutex);
        copy = copy_circuit_frame(live, view, now);
    }
    settle_circuit_copy(view, copy, now);
    if (view.track.content.ai_line.size() < k_least_circuit_points) {
        widgets::panel("NO CIRCUIT TO DRAW", [] { no_circuit_body(); });
        return;
    }
    view.has_width = median_road_width(view.track.line.points).has_value();
    widgets::panel("HOW YOU ARE LOOKING AT IT", [&] { view_controls_body(view); });
    ui::add_space(8.0f);
    widgets::panel("THE CIRCUIT", [&] { draw_circuit_view(view, copy); });
}

void draw_circuit_view(CircuitView& view, const CircuitCopy& copy) {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const Vec2 size{std::max(avail.x, 1.0f), circuit_view_height(avail.y, view.how_much)};
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + size.x, min.y + size.y};
    ImGui::InvisibleButton("##circuit-view", {size.x, size.y});
    ui::publish_last_item(k_circuit_view_caption);
    const bool hovered = ImGui::IsItemHovered();
    bool turned = false;
    if (ImGui::IsItemActive() && (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f)) {
        drag_camera(view, {io.MouseDelta.x, io.MouseDelta.y});
        turned = true;
    }
    if (view.camera == CameraMode::Free && view.free) {
        fly_free_camera(*view.free, held_keys(), io.DeltaTime, view.points);
        turned = turned || free_camera_moving(*view.free);
    }
    if (turned) ui::request_repaint();

    const CameraKey key = camera_key(view);
    if (!view.projection || !projection_matches(*view.projection, key, size)) {
        view.projection = build_projection(
            {view.track.content.ai_line, &view.track.line, view.track.pit_lane.points, key, size,
             view.track.content.ai_line_closed});
    }
    const std::optional<car::CarShapeView> shape = car::car_shape_view(view.car_shape.get());
    CircuitScene scene;
    scene.projection = &*view.projection;
    scene.view = &view;
    scene.sections = view.track.content.sections;
    scene.drs_zones = view.track.content.drs_zones;
    scene.lap = copy.lap;
    scene.top_speed = copy.top_speed;
    scene.newest = copy.newest ? &*copy.newest : nullptr;
    if (shape) scene.car_outline = shape->outline;
    scene.view_min = {min.x, min.y};
    scene.view_max = {max.x, max.y};
    if (hovered) scene.pointer = Vec2{io.MousePos.x, io.MousePos.y};
    scene.text_width = label_width;

    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->PushClipRect(min, max, true);
    paint_list(dl, circuit_scene(scene));
    dl->PopClipRect();

    if (view.how_much == HowMuch::Everything) {
        ui::add_space(6.0f);
        const ImVec2 top = ImGui::GetCursorScreenPos();
        ImGui::Dummy({size.x, k_profile_height});
        paint_list(dl, height_profile(*view.projection, {top.x, top.y}, {top.x + size.x, top.y + k_profile_height},
                                       scene.newest));
    }
}

}  // namespace korvane::circuit
