#include "app/launcher.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "app/app.h"
#include "app/backdrop.h"
#include "app/launcher_button.h"
#include "app/launcher_view.h"
#include "app/logo.h"
#include "app/update_banner.h"
#include "base/version.h"
#include "live/live_state.h"
#include "modules/self_update.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "ui/controls.h"

namespace korvane {

namespace {

const ImVec2 k_start_size(230.0f, 48.0f);

// Narrows the layout's right edge for the lifetime of the scope, so wrapped
// text and panels stop at the column's edge.
class RightEdge {
public:
    explicit RightEdge(float right) : window_(ImGui::GetCurrentWindow()) {
        saved_work_ = window_->WorkRect.Max.x;
        saved_content_ = window_->ContentRegionRect.Max.x;
        window_->WorkRect.Max.x = std::min(saved_work_, right);
        window_->ContentRegionRect.Max.x = std::min(saved_content_, right);
    }
    ~RightEdge() {
        window_->WorkRect.Max.x = saved_work_;
        window_->ContentRegionRect.Max.x = saved_content_;
    }
    RightEdge(const RightEdge&) = delete;
    RightEdge& operator=(const RightEdge&) = delete;

private:
    ImGuiWindow* window_;
    float saved_work_;
    float saved_content_;
};

// Moves the cursor so an item `width` wide sits in the middle of the available width.
void centre_next(float width) {
    const float avail = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (avail - width) * 0.5f));
}

void centred_label(std::string_view text, const ui::TextStyle& style) {
    centre_next(ui::text_size(text, style).x);
    ui::label(text, style, ui::Wrap::No);
}

// The product name with 2 px between its letters.
void spaced_name(std::string_view name, const ui::TextStyle& style) {
    constexpr float gap = 2.0f;
    float width = 0.0f;
    for (char c : name) width += ui::text_size(std::string_view(&c, 1), style).x;
    width += gap * static_cast<float>(name.empty() ? 0 : name.size() - 1);
    centre_next(width);
    ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(width, style.size));
    ui::Painter p;
    for (char c : name) {
        const std::string_view letter(&c, 1);
        p.text(style.face, style.size, at, style.colour, letter);
        at.x += ui::text_size(letter, style).x + gap;
    }
}

void launcher_title_block(const LauncherSpacing& spacing) {
    centre_next(1.15f * spacing.mark_size);
    paint_logo_mark(spacing.mark_size);
    ui::add_space(18.0f * spacing.gap_scale);
    spaced_name("KORVANE", {30.0f, ui::look_accent(), ui::Face::Mono});
    ui::add_space(12.0f * spacing.gap_scale);
    centred_label("It reads your telemetry and tells you what to change.", ui::weak_style(14.0f));
}

// A horizontal line across the column in the middle of a 6 px band.
void column_separator() {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(width, 6.0f));
    ui::Painter().line(ImVec2(at.x, at.y + 3.0f), ImVec2(at.x + width, at.y + 3.0f), ui::current_theme().stroke,
                       1.0f);
}

void launcher_footer(std::string_view game_id) {
    const ui::TextStyle style = ui::weak_style(11.0f);
    bool first = true;
    for (const std::string& text : launcher_footer_labels(game_id)) {
        if (!first) ImGui::SameLine();
        first = false;
        ui::label(text, style, ui::Wrap::No);
    }
}

bool publishing_now(LiveState* live) {
    if (live == nullptr) return false;
    std::lock_guard lock(live->mutex);
    return live->newest.has_value();
}

// The column's panels and text, from the panels' top to the footer's bottom, on the screen.
struct ColumnSpan {
    float top = 0.0f;
    float bottom = 0.0f;
};

ColumnSpan launcher_body(LiveState* live, std::string_view game_id, bool demo, LaunchChoice& choice) {
    // The height of everything but the gaps and the mark, footer included, is measured in each
    // frame and sets the spacing of the next (it does not depend on the spacing, so it settles
    // at once), so START and the footer fit a short page.
    const ImGuiID fixed_key = ImGui::GetID("##launcher-fixed-height");
    const float top = ImGui::GetCursorScreenPos().y;
    constexpr float below_footer = 8.0f;  // so the footer does not sit on the window's edge
    const LauncherSpacing spacing =
        launcher_spacing(ImGui::GetContentRegionAvail().y - below_footer,
                         ui::has_kept(fixed_key) ? ui::kept_float(fixed_key) : 0.0f);
    const float g = spacing.gap_scale;
    ui::add_space(36.0f * g);
    launcher_title_block(spacing);
    ui::add_space(24.0f * g);
    if (claim_update_check()) start_update_check();
    if (update_banner_frame()) ui::add_space(24.0f * g);
    const bool publishing = publishing_now(live);
    const GameInfo& game = launcher_game(game_id);
    ColumnSpan span;
    span.top = ImGui::GetCursorScreenPos().y;
    launcher_panels(game, publishing, demo);
    ui::add_space(18.0f * g);
    if (start_button(g)) choice = LaunchChoice::Start;
    ui::add_space(28.0f);
    column_separator();
    ui::add_space(8.0f);
    launcher_footer(game_id);
    span.bottom = ImGui::GetItemRectMax().y;
    const float used = ImGui::GetCursorScreenPos().y - top;
    const float fixed = used - k_launcher_gaps_above_caption * g - spacing.mark_size;
    if (!ui::has_kept(fixed_key) || ui::kept_float(fixed_key) != fixed) ui::keep_float(fixed_key, fixed);
    ui::add_space(below_footer);
    return span;
}

}  // namespace

void launcher_heading_row() {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const ui::TextStyle title = ui::strong_style(11.0f, ui::look_accent());
    const ui::TextStyle version = ui::weak_style(11.0f);
    const std::string version_text = std::string("v") + k_program_version;
    const float title_h = ui::text_size("LAUNCHER", title).y;
    const float row_h = std::max(18.0f, title_h);

    ImGui::SetCursorScreenPos(ImVec2(at.x + 16.0f, at.y + (row_h - 18.0f) * 0.5f));
    paint_logo_mark(18.0f);
    ImGui::SetCursorScreenPos(ImVec2(at.x + 16.0f + 1.15f * 18.0f + 8.0f, at.y + (row_h - title_h) * 0.5f));
    ui::label("LAUNCHER", title, ui::Wrap::No);
    const ImVec2 vs = ui::text_size(version_text, version);
    ImGui::SetCursorScreenPos(ImVec2(at.x + width - 16.0f - vs.x, at.y + (row_h - vs.y) * 0.5f));
    ui::label(version_text, version, ui::Wrap::No);
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy(ImVec2(width, row_h));
}

bool start_button(float gap_scale) {
    centre_next(k_start_size.x);
    // The launcher's one control takes the keyboard focus when nothing else has it.
    const SolidPress press = solid_button({"##start", "START", "START", k_start_size, 19.0f, true},
                                          [](float h) { return start_fill(ui::look_accent(), h); });
    const bool pressed = press.pressed;

    ui::add_space(10.0f * gap_scale);
    centred_label("nothing is read until you start", ui::weak_style(11.0f));
    return pressed;
}

Box launcher_area(LiveState* live, std::string_view game_id, bool demo, LaunchChoice& choice) {
    const float avail = ImGui::GetContentRegionAvail().x;
    const float margin = launcher_margin(avail);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float left = at.x + margin;
    const float right = left + launcher_column_width(avail);
    ImGui::SetCursorScreenPos(ImVec2(left, at.y));
    RightEdge edge(right);
    ImGui::BeginGroup();
    const ColumnSpan span = launcher_body(live, game_id, demo, choice);
    ImGui::EndGroup();
    return {left, span.top, right, span.bottom};
}

void launcher_page(const App& app, LaunchChoice& choice) {
    // The backdrop on the launcher's own draw list, which is drawn under the column's.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    const Box page{pos.x, pos.y, pos.x + size.x, pos.y + size.y};
    ImDrawList* backdrop = ImGui::GetWindowDrawList();
    paint_launcher_halo(backdrop, page);
    ui::add_space(10.0f);
    launcher_heading_row();
    ui::add_space(10.0f);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(width, 1.0f));
    ui::Painter().line(ImVec2(at.x, at.y + 0.5f), ImVec2(at.x + width, at.y + 0.5f), ui::current_theme().stroke, 1.0f);

    Box column{};
    if (ImGui::BeginChild("##launcher_scroll", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_NoBackground)) {
        column = launcher_area(app.live.get(), app.game_id, app.demo, choice);
    }
    ImGui::EndChild();
    paint_launcher_waves(backdrop, page, column, seconds_since(app.started_at, std::chrono::steady_clock::now()));
}

}  // namespace korvane
