#include "modules/logbook/logbook_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include <fmt/format.h>

#include "modules/logbook/logbook_figures.h"
#include "telemetry/lap_math.h"
#include "ui/area.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/grid.h"

namespace korvane {

namespace {

constexpr std::string_view k_nothing_kept = "Nothing kept yet.";
constexpr std::string_view k_plain_empty =
    "A session is written as it is driven, one lap at a time, and appears here the moment the first lap is "
    "finished. Demo sessions are never written: made-up numbers on the disk are indistinguishable from measured "
    "ones the next time they are read.";
constexpr std::string_view k_logbook_empty =
    "A session is written as it is driven and appears here the moment the first lap is finished. With this module "
    "on, each one also carries how much its best lap moved from the evening before it in the same car, and a line "
    "you write about what you changed — typed straight into the row, so it can be done between stints.";
constexpr std::string_view k_plain_foot =
    "Every lap of these is on disk in the same shape a saved lap is, so any of them can be loaded on the ANALYSIS "
    "screen as the lap to compare against.";

constexpr float k_chart_max_width = 520.0f;
constexpr float k_chart_height = 96.0f;
constexpr float k_chart_inset = 10.0f;
constexpr std::string_view k_quicker = "quicker";
constexpr std::string_view k_slower = "slower";

void cell(std::string_view text, const ui::TextStyle& style) {
    widgets::grid_cell();
    ui::label(text, style, ui::Wrap::No);
}

ui::TextStyle mono(float base, ui::Rgba8 colour) {
    ui::TextStyle s = ui::coloured_style(base, colour);
    s.face = ui::Face::Mono;
    return s;
}

void status_line(const std::optional<std::uint32_t>& laps_written) {
    if (laps_written && *laps_written > 0) {
        ui::label(fmt::format("This session is being kept — {} lap(s) written so far.", *laps_written),
                  ui::coloured_style(11.0f, ui::look_good()));
    } else {
        ui::label("This session is not being written — a lap has to be finished first, and a demo is never written.",
                  ui::weak_style(11.0f));
    }
    ui::add_space(10.0f);
}

void nothing_kept(std::string_view description) {
    ui::label(k_nothing_kept, ui::coloured_style(14.0f, ui::look_accent()));
    ui::add_space(4.0f);
    ui::label(description, ui::weak_style(11.0f));
}

void kept_sessions_rows(std::span<const PastSession> sessions) {
    if (!widgets::begin_grid("kept-sessions", 5, 22.0f, 7.0f, true)) return;
    widgets::grid_header_row({"WHEN", "CAR", "TRACK", "LAPS", "BEST"});
    for (const PastSession& s : sessions) {
        cell(s.started, ui::coloured_style(14.0f, ui::look_accent()));
        cell(s.car, ui::normal_style(14.0f));
        cell(s.track, ui::normal_style(14.0f));
        cell(fmt::format("{}", s.laps), ui::normal_style(14.0f));
        cell(format_lap_time(s.best_ms), ui::coloured_style(14.0f, ui::emphasis_colour()));
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

// The frame's copy of the notes and whether a change of it is still to be written.
struct FrameNotes {
    Notes notes;
    bool changed = false;
};

void write_now(FrameNotes& frame, const LogbookPanelInput& input, LogbookCache& cache) {
    auto ok = write_logbook(frame.notes, input.path);
    cache.write_error = ok ? std::nullopt : std::optional<std::string>(ok.error());
    frame.changed = false;
}

void line_field(const PastSession& s, FrameNotes& frame, const LogbookPanelInput& input, LogbookCache& cache) {
    const std::string key = session_key(s);
    auto found = frame.notes.against.find(key);
    std::string text = found != frame.notes.against.end() ? found->second : std::string();
    widgets::grid_cell();
    ImGui::PushID(key.c_str());
    ImGui::SetNextItemWidth(ui::scaled(300.0f));
    // At the row's own size, so the field stands level with the texts beside it.
    ImGui::PushFont(ui::font_for(ui::Face::Sans, ui::scaled(11.0f)));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ui::scaled(4.0f), ui::scaled(1.0f)));
    // The hint in the weak colour of the captions and led by "e.g.", so an empty row never
    // reads as filled in.
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ui::to_imgui(ui::weak_style(11.0f).colour));
    const bool edited = ImGui::InputTextWithHint("##changed", std::string(k_line_hint).c_str(), &text);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ImGui::PopFont();
    if (edited) {
        if (is_blank_line(text)) frame.notes.against.erase(key);
        else frame.notes.against.insert_or_assign(key, text);
        frame.changed = true;
    }
    if (ImGui::IsItemDeactivated() && frame.changed) write_now(frame, input, cache);
    ImGui::PopID();
}

void logbook_rows(const LogbookPanelInput& input, FrameNotes& frame, LogbookCache& cache) {
    if (!widgets::begin_grid("logbook", 6, 18.0f, 7.0f, true)) return;
    widgets::grid_header_row({"WHEN", "CAR", "TRACK", "BEST", "MOVED", "WHAT YOU CHANGED"});
    for (std::size_t i = 0; i < input.sessions.size(); ++i) {
        const PastSession& s = input.sessions[i];
        cell(s.started, mono(11.0f, ui::look_text()));
        cell(s.car, ui::normal_style(11.0f));
        cell(s.track, ui::normal_style(11.0f));
        cell(format_lap_time(s.best_ms), mono(11.0f, ui::look_text()));
        if (const std::optional<Moved> m = moved(input.sessions, i)) cell(m->text, mono(11.0f, ui::tone_colour(m->tone)));
        else widgets::grid_cell();
        line_field(s, frame, input, cache);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void progress(const LogbookPanelInput& input) {
    const std::optional<ProgressChart> chart = progress_chart(input.sessions, input.car, input.track);
    if (!chart) return;
    ui::label("HOW IT IS GOING, IN THIS CAR", ui::coloured_style(11.0f, ui::look_accent()));
    const float width = std::max(1.0f, std::min(ImGui::GetContentRegionAvail().x, ui::scaled(k_chart_max_width)));
    const float height = ui::scaled(k_chart_height);
    const ImVec2 area = ImGui::GetCursorScreenPos();
    ImGui::InvisibleButton("##progress", ImVec2(width, height), ImGuiButtonFlags_None);
    const float inset = ui::scaled(k_chart_inset);
    // Which way is quicker, beside the two edges: the quickest evening is drawn at the top.
    const ui::TextStyle edge = ui::weak_style(11.0f);
    const float labels = std::max(ui::text_size(k_quicker, edge).x, ui::text_size(k_slower, edge).x) + inset;
    ui::paint_text(ImVec2(area.x, area.y + inset - ui::text_size(k_quicker, edge).y * 0.5f), k_quicker, edge);
    ui::paint_text(ImVec2(area.x, area.y + height - inset - ui::text_size(k_slower, edge).y * 0.5f), k_slower, edge);
    const ImVec2 at(area.x + labels, area.y);
    const std::vector<ImVec2> points =
        chart_points(*chart, ImVec2(at.x + inset, at.y + inset),
                     ImVec2(std::max(at.x + inset, area.x + width - inset), at.y + height - inset));
    const ui::Rgba8 line = ui::emphasis_colour();
    ui::Painter painter;
    for (std::size_t i = 1; i < points.size(); ++i) painter.line(points[i - 1], points[i], line, 2.0f);
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool quickest = is_quickest(*chart, chart->best_s[i]);
        list->AddCircleFilled(points[i], quickest ? 5.0f : 3.0f, ui::to_imgui(quickest ? ui::look_good() : line));
    }
    ui::label(chart_summary(*chart), ui::weak_style(11.0f));
}

void refresh(LogbookCache& cache, const std::filesystem::path& path) {
    const std::uint64_t now = logbook_generation.load();
    if (cache.read && cache.generation == now) return;
    cache.notes = read_logbook(path);
    cache.generation = now;
    cache.read = true;
}

}  // namespace

void logbook_panel(const LogbookPanelInput& input, LogbookCache& cache) {
    status_line(input.laps_written);
    if (!input.module_on) {
        if (input.sessions.empty()) {
            nothing_kept(k_plain_empty);
            return;
        }
        kept_sessions_rows(input.sessions);
        ui::add_space(10.0f);
        ui::label(k_plain_foot, ui::weak_style(11.0f));
        return;
    }
    refresh(cache, input.path);
    if (input.sessions.empty()) {
        nothing_kept(k_logbook_empty);
        return;
    }
    FrameNotes frame{cache.notes, false};
    logbook_rows(input, frame, cache);
    if (frame.changed) write_now(frame, input, cache);
    if (cache.write_error)
        ui::label(fmt::format("could not write logbook.json: {}", *cache.write_error),
                  ui::coloured_style(11.0f, ui::look_alarm()));
    ui::add_space(10.0f);
    progress(input);
}

}  // namespace korvane
