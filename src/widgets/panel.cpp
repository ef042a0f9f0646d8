#include "widgets/panel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/text.h"
#include "platform/text_case.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/text.h"
#include "widgets/frame.h"

namespace korvane::widgets {
namespace {

constexpr float kHighlightStrength = 0.55f;

struct OpenPanel {
    ImGuiID id;
    // The reveal's rise and where the layout reached before the panel: the rise moves the
    // panel, not what follows it, so a page laid out to fit its height fits it while panels rise.
    float rise;
    float content_bottom;
    std::unique_ptr<detail::FrameScope> frame;
    ui::Rgba8 edge;
    float edge_width;
    ui::Rgba8 fill;
    float rounding;
};

std::vector<OpenPanel>& open_panels() {
    static std::vector<OpenPanel> stack;
    return stack;
}

ImGuiID hover_key(ImGuiID id) { return ImHashStr("panel-hover", 0, id); }
ImGuiID lift_key(ImGuiID id) { return ImHashStr("panel-lift", 0, id); }

float rise_distance(const ui::MotionState& m) {
    if (!m.on || !m.rise) return 0.0f;
    return 14.0f * (m.strength == 0.0f ? 1.0f : m.strength);
}

float ground_weight() {
    float g = ui::active_look().ground_factor;
    return std::clamp(0.55f * (g == 0.0f ? 1.0f : g), 0.0f, 1.0f);
}

}  // namespace

PanelMargins panel_margins(PanelSize size) {
    return size == PanelSize::Tight ? PanelMargins{10.0f, 6.0f, 4.0f} : PanelMargins{14.0f, 12.0f, 8.0f};
}

float panel_chrome_height(PanelSize size, PanelTitle place) {
    const PanelMargins m = panel_margins(size);
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    // The layout cursor drops to whole pixels after the title and after the panel.
    if (place == PanelTitle::Beside) return std::floor(2.0f * m.y + spacing);
    const float title = ui::text_size("M", ui::strong_style(11.0f, ui::look_accent())).y;
    return std::floor(m.y + title + spacing) + ui::snap_32(m.gap) + std::floor(m.y + spacing);
}

std::string upper_case(std::string_view text) {
    const std::string_view kept = utf8_prefix(text, 1u << 20);
    return platform::upper_case_utf8(kept).value_or(std::string(kept));
}

std::string panel_title_text(std::string_view title) {
    if (!ui::active_look().headings_loud) return std::string(title);
    return upper_case(title);
}

namespace detail {

PanelScope::PanelScope(std::string_view title, PanelSize size, PanelTitle place)
    : beside_(place == PanelTitle::Beside) {
    const ui::MotionState& motion = ui::motion_state();
    const ui::ActiveLook& look = ui::active_look();
    PanelMargins margins = panel_margins(size);

    ImGuiID id = ui::next_auto_id();
    float d = ui::motion_factor(id, ImGui::GetCursorScreenPos().y);
    if (d < 1.0f && std::isfinite(d)) ui::set_area_opacity(std::clamp(d, 0.0f, 1.0f));
    const float content_bottom = ImGui::GetCurrentWindow()->DC.CursorMaxPos.y;
    float rise = 0.0f;
    if (d < 1.0f) {
        const float r = (1.0f - d) * rise_distance(motion);
        if (std::isfinite(r) && r > 0.0f) rise = ui::snap_32(r);
        // Straight onto the cursor: the layout's extent does not take the rise.
        ImGui::GetCurrentWindow()->DC.CursorPos.y += rise;
    }

    bool hovered_before = ui::kept_bool(hover_key(id));
    ui::Theme theme = ui::current_theme();
    ui::Rgba8 edge = theme.stroke;
    float edge_width = look.edge_width == 0.0f ? 1.0f : look.edge_width;
    if (motion.on && motion.lift) {
        float h = ui::animate_bool(lift_key(id), hovered_before, ui::hover_time());
        if (h > 0.0f) edge = ui::mix_colour(edge, ui::look_accent(), kHighlightStrength * h);
    }
    ui::Rgba8 fill = ui::mix_colour(theme.window_background, theme.widget_fill, ground_weight());

    auto& stack = open_panels();
    stack.push_back({id, rise, content_bottom, std::make_unique<FrameScope>(margins.x, margins.y), edge, edge_width,
                     fill, look.corner_radius});
    const std::string shown = panel_title_text(title);
    const ui::TextStyle style = ui::strong_style(11.0f, ui::look_accent());
    if (!beside_) {
        ui::label(shown, style);
        ui::add_space(ui::snap_32(margins.gap));
        return;
    }
    // Centred on a line of ordinary text, the contents in a group to its right.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size_of = ui::text_size(shown, style);
    const float line = ui::text_size("Ag", ui::normal_style(14.0f)).y;
    ui::paint_text(ImVec2(at.x, at.y + ui::snap_32(std::max(0.0f, (line - size_of.y) * 0.5f))), shown, style);
    ImGui::SetCursorScreenPos(ImVec2(at.x + size_of.x + 2.0f * margins.x, at.y));
    ImGui::BeginGroup();
}

PanelScope::~PanelScope() {
    if (beside_) ImGui::EndGroup();
    auto& stack = open_panels();
    OpenPanel open = std::move(stack.back());
    stack.pop_back();
    ui::Rect r = open.frame->close();
    open.frame->paint(open.fill, open.edge, open.edge_width, open.rounding);
    open.frame.reset();
    if (open.rise > 0.0f) {
        // What follows stands where it will stand once the panel has risen.
        ImGuiWindow* w = ImGui::GetCurrentWindow();
        w->DC.CursorPos.y -= open.rise;
        w->DC.CursorMaxPos.y = std::max(open.content_bottom, r.max.y - open.rise);
    }

    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImRect clipped(r.min, r.max);
    clipped.ClipWithFull(window->ClipRect);
    bool hovered = clipped.GetWidth() > 0.0f && clipped.GetHeight() > 0.0f &&
                   ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows |
                                          ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                   ImGui::IsMouseHoveringRect(clipped.Min, clipped.Max, false);
    if (hovered != ui::kept_bool(hover_key(open.id))) ui::keep_bool(hover_key(open.id), hovered);
}

float current_panel_inner_top() {
    const auto& stack = open_panels();
    return stack.empty() ? ImGui::GetCursorScreenPos().y : stack.back().frame->inner_top();
}

}  // namespace detail
}  // namespace korvane::widgets
