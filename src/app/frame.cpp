#include "app/frame.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/callout_choice.h"
#include "app/logo.h"
#include "app/status_line.h"
#include "app/tab_fit.h"
#include "base/version.h"
#include "games/registry.h"
#include "live/live_state.h"
#include "modules/callout_settings.h"
#include "modules/installed.h"
#include "screens/modules/setting_rows.h"
#include "screens/sharing/sharing_window.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/advice_list.h"
#include "widgets/tabs.h"

namespace korvane {

namespace {

ui::TextStyle mono(float px, ui::Rgba8 colour) { return {px, colour, ui::Face::Mono}; }

constexpr float k_tab_row = 30.0f;

void brand_mark() {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(at.x + 14.0f, at.y));
    paint_logo_mark(20.0f);
    const auto style = mono(ui::scaled(14.0f), ui::look_accent());
    const ImVec2 ts = ui::text_size("KORVANE", style);
    ui::paint_text(ImVec2(at.x + 14.0f + 1.15f * 20.0f + 9.0f, at.y + (20.0f - ts.y) * 0.5f), "KORVANE",
                   style);
}

void screen_menu(App& app, float width) {
    const std::size_t entries = app.module_tab_entries.size();
    const std::size_t n = app.screens.size() >= entries ? app.screens.size() - entries : 0;
    std::vector<std::string> titles;
    titles.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        titles.push_back(app.screens[i]->title());
    }
    std::optional<std::string> menu;
    if (entries > 0) {
        const bool module_current = app.current_screen >= n && app.current_screen - n < entries;
        menu = module_current ? app.module_tab_entries[app.current_screen - n].title + " ▾" : "FROM MODULES ▾";
    }
    const float f = ui::scaled(14.0f);
    float total = 0.0f;
    for (const auto& t : titles) {
        total += ui::text_size(t, mono(f, {})).x;
    }
    if (menu) {
        total += ui::text_size(*menu, mono(f, {})).x;
    }
    const int k = static_cast<int>(titles.size()) + (menu ? 1 : 0);
    const TabFit fit = fit_screen_tabs(width, total, k, f);

    unsigned chosen = app.current_screen;
    screen_tabs({.titles = titles,
                 .font_size = fit.font_size,
                 .extra_width = fit.extra_width,
                 .current = app.current_screen,
                 .chosen = &chosen,
                 .label_colour = ui::current_theme().weak_text,
                 .accent = ui::look_accent(),
                 .menu_label = menu,
                 .entries = app.module_tab_entries});
    app.current_screen = chosen;
}

void lan_button(App& app, const LanButtonLook& look, float width) {
    if (draw_lan_button(look, width)) open_sharing_from_button(app.sharing, *app.live);
}

void screen_bar(App& app, float left, float right, float y) {
    const LanButtonLook look = show_lan_button(*app.live);
    const float lan_w = lan_button_width(look);
    const float tabs_w = std::max((right - left) - (lan_w + 6.0f), 120.0f);
    ImGui::SetCursorScreenPos(ImVec2(left, y));
    if (ImGui::BeginChild("##screen_bar_tabs", ImVec2(tabs_w, k_tab_row), false,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                              ImGuiWindowFlags_NoBackground)) {
        screen_menu(app, tabs_w);
    }
    ImGui::EndChild();
    ImGui::SetCursorScreenPos(ImVec2(right - 6.0f - lan_w, y + (k_tab_row - 28.0f) * 0.5f));
    lan_button(app, look, lan_w);
}

StatusSnapshot status_of(const LiveState& live) {
    StatusSnapshot s;
    s.reading_present = live.newest.has_value();
    if (live.quiet_for) {
        s.quiet_for = std::chrono::duration_cast<std::chrono::nanoseconds>(*live.quiet_for);
    }
    s.panel_mapping_problem = live.panel_mapping_problem;
    if (const auto* to = std::get_if<SenderSending>(&live.sender_status)) {
        s.sharing_status = SharingTo{to->destination};
    } else if (const auto* failed = std::get_if<SenderFailed>(&live.sender_status)) {
        s.sharing_status = NotSharing{failed->error};
    }
    s.listen_address = live.watch.listen_address;
    s.watched_name = live.watch.from;
    s.watched_quiet = live.watch.quiet;
    return s;
}

StatusSnapshot copy_status(LiveState& live) {
    std::lock_guard lock(live.mutex);
    return status_of(live);
}

ui::Rgba8 status_colour(StatusColour c) {
    switch (c) {
        case StatusColour::Warning: return ui::look_warning();
        case StatusColour::Good: return ui::look_good();
        case StatusColour::Alarm: return ui::look_alarm();
        case StatusColour::Grey: return ui::rgb(120, 120, 120);
    }
    return ui::look_text();
}

float status_line_height() { return ui::text_size("LIVE", mono(ui::scaled(11.0f), {})).y; }

void paint_backdrop(const Box& r, const Box& clip) {
    const ui::ActiveLook& look = ui::active_look();
    const bool paper = look.behind_paper;
    const bool lap = look.behind_lap;
    if (!look.backdrop || (!paper && !lap)) {
        return;
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->PushClipRect(ImVec2(clip.x0, clip.y0), ImVec2(clip.x1, clip.y1), true);
    const ui::Rgba8 accent = ui::look_accent();
    if (paper) {
        const ImU32 c = ui::to_imgui(ui::scaled_with_alpha(accent, 0.045f, 11));
        for (float x = r.x0; x < r.x1; x += 96.0f) {
            dl->AddLine(ImVec2(x, r.y0), ImVec2(x, r.y1), c, 1.0f);
        }
        for (float y = r.y0; y < r.y1; y += 96.0f) {
            dl->AddLine(ImVec2(r.x0, y), ImVec2(r.x1, y), c, 1.0f);
        }
    }
    if (lap) {
        const ui::MotionState& m = ui::motion_state();
        const float strength = m.strength > 0.0f ? m.strength : 1.0f;
        const float phase =
            m.on && m.drift ? static_cast<float>(ImGui::GetTime() / 80.0) * strength : 0.0f;
        ImVec2 points[161];
        for (int i = 0; i <= 160; ++i) {
            const float u = static_cast<float>(i) / 160.0f;
            points[i] = ImVec2(r.x0 + u * r.width(),
                               (r.y0 + r.y1) * 0.5f + 0.3f * r.height() +
                                   0.13f * r.height() * std::sin(-2.0f * std::numbers::pi_v<float> * (phase + u)));
        }
        dl->AddPolyline(points, 161, ui::to_imgui(ui::scaled_with_alpha(accent, 0.1f, 26)), ImDrawFlags_None,
                        1.2f);
    }
    dl->PopClipRect();
}

ui::Rgba8 severity_colour(Severity s) {
    switch (s) {
        case Severity::Crit: return ui::look_alarm();
        case Severity::Warn: return ui::look_warning();
        case Severity::Info: return ui::look_accent();
    }
    return ui::look_accent();
}

// The call-out settings are read once per module generation and kept.
const CalloutSettings& callout_settings() {
    thread_local std::optional<std::uint64_t> read_at;
    thread_local CalloutSettings settings;
    const std::uint64_t now = module_generation.load();
    if (read_at != now) {
        settings = read_callout_settings();
        read_at = now;
    }
    return settings;
}

// The whole finding takes at most a fifth of the page; on a shorter one it is its one line.
constexpr float k_callout_whole_share = 1.0f / 5.0f;

bool callout_whole_fits(float page) {
    const float line = widgets::advice_headline_row_height(false);
    const float whole = 16.0f + widgets::advice_headline_row_height(true) + line + ImGui::GetStyle().ItemSpacing.y + 8.0f;
    return whole <= k_callout_whole_share * page;
}

void callout_line(LiveState& live) {
    std::vector<Advice> findings;
    {
        std::lock_guard lock(live.mutex);
        findings = live.live_advice;
    }
    const CalloutSettings& settings = callout_settings();
    const auto pick = choose_callout(findings, settings.when);
    if (!pick) {
        return;
    }
    const Advice& a = findings[*pick];
    const ui::Rgba8 colour = severity_colour(a.severity);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorScreenPos(ImVec2(start.x + 8.0f, start.y + 8.0f));
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(start.x + width - 8.0f);
    const bool whole = settings.much == CalloutMuch::Whole && callout_whole_fits(ImGui::GetContentRegionAvail().y);
    callout_line_body(whole, a, colour);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const float bottom = ImGui::GetItemRectMax().y + 8.0f;
    ui::Painter().stroke_rect_inside({start, ImVec2(start.x + width, bottom)}, colour, 1.0f,
                                     ui::active_look().present ? ui::active_look().corner_radius : 0.0f);
    ImGui::SetCursorScreenPos(ImVec2(start.x, bottom));
    ImGui::Dummy(ImVec2(width, 0.0f));
    ui::add_space(8.0f);
}

void app_body(App& app) {
    bool on_air = false;
    {
        std::lock_guard lock(app.live->mutex);
        on_air = app.live->lan.mode == LanMode::OnAir;
    }
    if (on_air) {
        onair_layout(*app.live);
    } else if (app.current_screen < app.screens.size()) {
        if (app.callout_on && !app.screens[app.current_screen]->shows_top_finding()) {
            callout_line(*app.live);
        }
        app.screens[app.current_screen]->ui(*app.live);
    }
}

}  // namespace

void top_bar(App& app) {
    ImGuiWindow* root = ImGui::GetCurrentWindow();
    const ImVec2 top = ImGui::GetCursorScreenPos();
    const float left = root->Pos.x;
    const float right = root->Pos.x + root->Size.x;
    float y = top.y + 8.0f;
    if (app.framed) {
        ImGui::SetCursorScreenPos(ImVec2(left, y));
        brand_mark();
        y += 20.0f + ImGui::GetStyle().ItemSpacing.y;
    }
    screen_bar(app, left, right, y);
    y += k_tab_row + 6.0f;
    ui::Painter().line(ImVec2(left, y - 0.5f), ImVec2(right, y - 0.5f), ui::current_theme().stroke, 1.0f);
    ImGui::SetCursorScreenPos(ImVec2(left, y));
}

float status_strip_height() { return 4.0f + status_line_height() + 4.0f + 1.0f; }

void status_strip_panel(App& app, const Box& window) {
    const StatusSnapshot snapshot = copy_status(*app.live);
    const float top = window.y1 - status_strip_height();
    const ui::Theme theme = ui::current_theme();
    ui::Painter p;
    p.line(ImVec2(window.x0, top + 0.5f), ImVec2(window.x1, top + 0.5f), theme.stroke, 1.0f);
    const float y = top + 1.0f + 4.0f;
    const float px = ui::scaled(11.0f);
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    float x = window.x0 + 10.0f;
    auto piece = [&](std::string_view text, const ui::TextStyle& style) {
        ui::paint_text(ImVec2(x, y), text, style);
        x += ui::text_size(text, style).x + gap;
    };
    if (app.demo) {
        piece("DEMO — MADE-UP DATA", {px, ui::look_warning(), ui::Face::Mono});
    } else {
        const ImGuiID id = ImGui::GetID("##status_live");
        const float a = ui::animate_bool(id, snapshot.reading_present, ui::meter_time());
        piece(snapshot.reading_present ? "LIVE" : "WAITING",
              mono(px, ui::mix_colour(theme.weak_text, ui::look_good(), a)));
        for (const auto& d : status_details(snapshot)) {
            piece(d.text, mono(px, status_colour(d.colour)));
        }
    }
    p.line(ImVec2(x, y - 1.0f), ImVec2(x, y + status_line_height() + 1.0f), theme.stroke, 1.0f);
    x += 1.0f + gap;
    piece(game_or_assetto_corsa(app.game_id).short_name, mono(px, theme.weak_text));
    const std::string core = std::string("core ") + k_core_version;
    const auto style = mono(px, theme.weak_text);
    ui::paint_text(ImVec2(window.x1 - 10.0f - ui::text_size(core, style).x, y), core, style);
}

std::uint64_t status_strip_key(const LiveState& live) {
    const StatusSnapshot snapshot = status_of(live);
    ReadingKey key;
    key.add(snapshot.reading_present);
    for (const StatusPiece& d : status_details(snapshot)) key.add(d.text).add(static_cast<std::uint64_t>(d.colour));
    return key.value();
}

void screen_host(App& app, const Box& area, const Box& window) {
    ImGui::SetCursorScreenPos(ImVec2(area.x0, area.y0));
    paint_backdrop(window, area);
    const std::string key =
        app.current_screen < app.screens.size() ? app.screens[app.current_screen]->title() : "screen";
    // 10 px above and below the screen as padding, so what a screen is told is left is what
    // it can fill without a scroll bar.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12.0f, 10.0f));
    if (ImGui::BeginChild(ImGui::GetID(key.c_str()), ImVec2(area.width(), area.height()), false,
                          ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysUseWindowPadding)) {
        app_body(app);
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

}  // namespace korvane
