#include "widgets/playback.h"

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
#include "ui/repaint.h"
#include "ui/text.h"
#include "ui/controls.h"

namespace korvane::widgets {

float playback_lap_seconds(float lap_seconds) { return lap_seconds > 1.0f ? lap_seconds : 90.0f; }

float playback_advance(float position, float dt, float speed, float lap_seconds) {
    float step_dt = std::isnan(dt) ? 0.0f : std::clamp(dt, 0.0f, playback_max_frame_s);
    float p = position + step_dt * speed / playback_lap_seconds(lap_seconds);
    if (p > 1.0f) p -= 1.0f;
    return p;
}

float playback_stepped(float position, float delta) {
    float p = position + delta;
    p -= std::floor(p);
    // floor leaves 1 for a value just below a whole number in float; the range stops short of 1.
    if (!(p >= 0.0f && p < 1.0f)) p = 0.0f;
    return p;
}

float playback_scrub_position(float pointer_x, float left, float width) {
    if (!(width > 0.0f)) return 0.0f;
    float p = (pointer_x - left) / width;
    return std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
}

std::string playback_pace_text(float lap_seconds, bool finished) {
    if (lap_seconds > 1.0f && !finished) {
        return fmt::format("1x is the pace it is being driven — {:.0f}s of this lap so far", lap_seconds);
    }
    if (lap_seconds > 1.0f) return fmt::format("1x is the pace it was driven — this lap took {:.0f}s", lap_seconds);
    return "drag the bar, or step a corner at a time";
}

namespace {

constexpr float row_height = 26.0f;

bool take_rect(ImGuiID id, ImVec2 size, ImRect& bb, bool& hovered, bool& held) {
    ImVec2 pos = ImGui::GetCursorScreenPos();
    bb = ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::ItemSize(size, 0.0f);
    if (!ImGui::ItemAdd(bb, id)) return false;
    return ImGui::ButtonBehavior(bb, id, &hovered, &held);
}

// A gap of px between two items, each side keeping the row's item spacing.
void space_across(float px) {
    ImGui::SameLine();
    ImGui::Dummy(ImVec2(px, row_height));
    ImGui::SameLine();
}

// Sets the speed when clicked; drawn after the click so the choice shows in the same frame.
// The 22 px chip sits in the middle of the 26 px row.
void speed_chip(const PlaybackSpeed& chip, float& speed) {
    ImGuiID id = ui::next_auto_id();
    ImVec2 pos = ImGui::GetCursorScreenPos();
    ImRect bb(ImVec2(pos.x, pos.y + 2.0f), ImVec2(pos.x + 46.0f, pos.y + 24.0f));
    ImGui::ItemSize(ImVec2(46.0f, row_height), 0.0f);
    if (!ImGui::ItemAdd(bb, id)) return;
    ui::publish_control(chip.text, bb.Min, bb.Max);
    bool hovered = false;
    bool held = false;
    if (ImGui::ButtonBehavior(bb, id, &hovered, &held)) speed = chip.value;
    bool selected = std::abs(chip.value - speed) < 0.001f;
    ui::Painter p;
    if (selected) p.fill_rect({bb.Min, bb.Max}, ui::look_accent());
    ui::TextStyle ts{12.0f, selected ? ui::ink_on(ui::look_accent()) : ui::current_theme().weak_text, ui::Face::Mono};
    ImVec2 sz = ui::text_size(chip.text, ts);
    p.text(ts.face, ts.size, ImVec2(std::round(bb.Min.x + (46.0f - sz.x) * 0.5f), std::round(bb.Min.y + (22.0f - sz.y) * 0.5f)),
           ts.colour, chip.text);
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
}

}  // namespace

bool playback_button(std::string_view text, float width) {
    ImGuiID id = ui::next_auto_id();
    ImRect bb;
    bool hovered = false;
    bool held = false;
    bool clicked = take_rect(id, ImVec2(width, row_height), bb, hovered, held);
    ui::publish_control(text, bb.Min, bb.Max);
    float h = ui::animate_bool(id, hovered, ui::hover_time());
    ui::Rgba8 accent = ui::look_accent();
    ui::Painter p;
    p.fill_rect({bb.Min, bb.Max}, ui::mix_colour(ui::current_theme().widget_fill, accent, 0.55f * h));
    ui::TextStyle ts{13.0f, h > 0.5f ? ui::ink_on(accent) : accent, ui::Face::Mono};
    ImVec2 sz = ui::text_size(text, ts);
    p.text(ts.face, ts.size, ImVec2(std::round(bb.Min.x + (width - sz.x) * 0.5f), std::round(bb.Min.y + (row_height - sz.y) * 0.5f)),
           ts.colour, text);
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return clicked;
}

bool playback_controls(PlaybackState& state, float lap_seconds, bool finished) {
    bool stepped = false;
    if (playback_button(state.playing ? "❚❚" : "▶", 34.0f)) state.playing = !state.playing;
    space_across(6.0f);
    if (playback_button("<<", 30.0f)) {
        state.position = playback_stepped(state.position, -playback_step);
        state.playing = false;
        stepped = true;
    }
    ImGui::SameLine();
    if (playback_button(">>", 30.0f)) {
        state.position = playback_stepped(state.position, playback_step);
        state.playing = false;
        stepped = true;
    }
    space_across(10.0f);

    ui::TextStyle pos_style = ui::strong_style(14.0f, ui::look_accent());
    std::string pos_text = fmt::format("{:>3.0f}%", static_cast<double>(state.position) * 100.0);
    ImVec2 row = ImGui::GetCursorScreenPos();
    ImVec2 pos_sz = ui::text_size(pos_text, pos_style);
    // Three digits' room whatever the value, so the chips do not shift as the position runs.
    float field = ui::text_size("100%", pos_style).x;
    ui::paint_text(ImVec2(row.x + field - pos_sz.x, row.y + std::round((row_height - pos_sz.y) * 0.5f)), pos_text, pos_style);
    ImGui::Dummy(ImVec2(field, row_height));
    space_across(10.0f);

    for (std::size_t i = 0; i < playback_speeds.size(); ++i) {
        const PlaybackSpeed& chip = playback_speeds[i];
        if (i > 0) ImGui::SameLine();
        speed_chip(chip, state.speed);
    }
    ImGui::SameLine();

    ui::TextStyle pace_style = ui::weak_style(11.0f);
    std::string pace = playback_pace_text(lap_seconds, finished);
    ImVec2 at = ImGui::GetCursorScreenPos();
    float rest = ImGui::GetContentRegionAvail().x;
    ImVec2 sz = ui::text_size(pace, pace_style);
    ui::paint_text(ImVec2(std::round(at.x + std::max(rest - sz.x, 0.0f)), at.y + std::round((row_height - sz.y) * 0.5f)),
                   pace, pace_style);
    ImGui::Dummy(ImVec2(std::max(rest, 1.0f), row_height));
    return stepped;
}

void playback_bar(PlaybackState& state, float lap_seconds, std::optional<float>& cursor, bool finished) {
    if (state.playing) {
        state.position = playback_advance(state.position, ImGui::GetIO().DeltaTime, state.speed, lap_seconds);
        ui::request_next_frame();
    }
    bool stepped = playback_controls(state, lap_seconds, finished);
    ui::add_space(6.0f);

    ImGuiID id = ui::next_auto_id();
    ImVec2 pos = ImGui::GetCursorScreenPos();
    float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    ImRect bar(pos, ImVec2(pos.x + width, pos.y + playback_scrub_height));
    // The pointer reacts a little past both ends, so a click on the very edge reaches 0 and 1.
    ImRect hit(ImVec2(bar.Min.x - 2.0f, bar.Min.y), ImVec2(bar.Max.x + 2.0f, bar.Max.y));
    ImGui::ItemSize(bar.GetSize(), 0.0f);
    bool moved_by_bar = false;
    bool hovered = false;
    if (ImGui::ItemAdd(hit, id)) {
        // Held with the pointer outside the bar, the drag must go on.
        if (ImGui::GetActiveID() == id) ImGui::KeepAliveID(id);
        bool held = false;
        ImGui::ButtonBehavior(hit, id, &hovered, &held, ImGuiButtonFlags_PressedOnClick);
        if (ImGui::IsItemActive() && ImGui::IsMousePosValid()) {
            state.position = playback_scrub_position(ImGui::GetIO().MousePos.x, bar.Min.x, width);
            moved_by_bar = true;
        }
    }

    ui::Theme theme = ui::current_theme();
    ui::Painter p;
    ui::Rect r{bar.Min, bar.Max};
    p.fill_rect(r, theme.widget_fill);
    for (int q = 1; q <= 3; ++q) {
        float x = std::round(bar.Min.x + width * static_cast<float>(q) / 4.0f);
        p.line(ImVec2(x + 0.5f, bar.Min.y), ImVec2(x + 0.5f, bar.Max.y), theme.weak_text, 1.0f);
    }
    float shown = std::isnan(state.position) ? 0.0f : std::clamp(state.position, 0.0f, 1.0f);
    float head = bar.Min.x + width * shown;
    if (head > bar.Min.x) p.fill_rect({bar.Min, ImVec2(head, bar.Max.y)}, ui::faded(ui::look_accent(), 0.35f));
    p.line(ImVec2(head, bar.Min.y), ImVec2(head, bar.Max.y), ui::emphasis_colour(), 2.0f);
    p.stroke_rect_inside(r, theme.stroke, theme.stroke_width);
    if (hovered || ImGui::IsItemActive()) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);

    if (moved_by_bar) {
        state.playing = false;
        cursor = state.position;
    } else if (stepped || state.playing) {
        cursor = state.position;
    }
}

}  // namespace korvane::widgets
