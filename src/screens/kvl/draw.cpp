#include "screens/kvl/draw.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvl/eval.h"
#include "screens/dashboard/columns.h"
#include "screens/kvl/screen_rules.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/meters.h"
#include "widgets/panel.h"
#include "widgets/plot_small.h"
#include "widgets/readouts.h"

namespace korvane::kvl {
namespace {

// Salts that keep the ids of panels and lines apart from the rest of the screen.
constexpr int k_panel_salt = 0x4B50;
constexpr int k_line_salt = 0x4B4C;

ui::Rgba8 tone_colour(RowTone tone) {
    switch (tone) {
        case RowTone::Alarm: return ui::look_alarm();
        case RowTone::Warning: return ui::look_warning();
        case RowTone::Emphasis: break;
    }
    return ui::emphasis_colour();
}

std::vector<widgets::PlotPoint> plot_points(const UserScreenTab& tab, std::uint64_t line) {
    std::vector<widgets::PlotPoint> out;
    const auto it = tab.line_cache.find(line);
    if (it == tab.line_cache.end()) return out;
    out.reserve(it->second.size());
    for (const auto& [x, y] : it->second) out.push_back({x, y});
    return out;
}

// What a panel line shows this frame, worked out before it is drawn.
struct LineFigures {
    std::vector<ActionOutput> actions;
    float value = std::nanf("");
    std::string sentence;  // a sentence line's text
    bool whole = false;    // the formula only gives whole numbers (a gear, rpm)
};

LineFigures line_figures(const PanelLine& line, const CompiledPanelLine& c, const Sample* sample,
                         std::span<const float> values) {
    LineFigures f;
    if (sample != nullptr && c.formula) f.value = eval_formula(*c.formula, *sample, values, &f.actions);
    if (line.kind == PanelLineKind::Sentence) f.sentence = format_sentence(c.sentence, sample, values);
    f.whole = c.formula && gives_whole_numbers(*c.formula);
    return f;
}

// Everything a line's height follows from: its kind, texts and width, and the sizes text is
// drawn at.
ImGuiID line_shape(const PanelLine& line, const LineFigures& f, float width) {
    ImGuiID h = ImHashData(&line.kind, sizeof line.kind, static_cast<ImGuiID>(std::isfinite(f.value)));
    const float sizes[] = {width, ui::scaled(100.0f), ui::reading_factor(), ImGui::GetFontSize()};
    h = ImHashData(sizes, sizeof sizes, h);
    h = ImHashStr(f.sentence.c_str(), f.sentence.size(), h);
    for (const ActionOutput& a : f.actions) {
        h = ImHashData(&a.code, sizeof a.code, h);
        h = ImHashStr(a.text.c_str(), a.text.size(), h);
    }
    return h;
}

void draw_line_figures(const PanelLine& line, const LineFigures& f, const UserScreenTab& tab) {
    const float value = f.value;
    const bool has_value = std::isfinite(value);
    const ui::Rgba8 colour = tone_colour(row_tone(f.actions));
    const bool whole = f.whole;

    switch (line.kind) {
        case PanelLineKind::Number:
            if (!has_value && !f.actions.empty()) {
                ui::label(capitals(line.label), ui::normal_style(11.0f));
            } else {
                widgets::big_value_readout(value_text(value, whole ? 0 : 2, line.unit), colour, capitals(line.label));
                ui::add_space(6.0f);
            }
            break;
        case PanelLineKind::Bar:
            widgets::meter(capitals(line.label), bar_fraction(value, line.low, line.high),
                           value_text(value, whole ? 0 : 1, line.unit), colour);
            break;
        case PanelLineKind::LapLine: {
            std::string heading = capitals(line.label);
            if (!line.unit.empty()) heading += " · " + line.unit;
            ui::label(heading, ui::normal_style(11.0f));
            const auto points = plot_points(tab, line.line);
            widgets::lap_line_plot(line.label, points, colour);
            ui::add_space(8.0f);
            break;
        }
        case PanelLineKind::Sentence:
            ui::label(f.sentence, ui::coloured_style(14.0f, ui::look_text()));
            ui::add_space(4.0f);
            break;
        case PanelLineKind::Mark: break;
    }

    for (const ActionOutput& a : f.actions) {
        if (a.code == ActionCode::Title) continue;
        const ui::Rgba8 c2 = a.code == ActionCode::Alert  ? ui::look_alarm()
                             : a.code == ActionCode::Warn ? ui::look_warning()
                                                          : ui::look_text();
        ui::label(a.text, ui::coloured_style(14.0f, c2));
        ui::add_space(2.0f);
    }
}

// One panel line; answers the title an action asked for. A line out of view whose shape is
// the one it had when last drawn only moves the cursor by the height it had then: a screen
// of a thousand lines lays out the few in view.
std::optional<std::string> draw_line(const PanelLine& line, const CompiledPanelLine& c, const UserScreenTab& tab,
                                     const Sample* sample, std::span<const float> values) {
    if (!condition_holds(c, sample, values)) return std::nullopt;
    const LineFigures f = line_figures(line, c, sample, values);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const ImGuiID height_id = ImGui::GetID("##height");
    const ImGuiID shape_id = height_id + 1;
    ImGuiStorage* kept = ImGui::GetStateStorage();
    const ImGuiID shape = line_shape(line, f, ImGui::GetContentRegionAvail().x);
    const float height = kept->GetFloat(height_id, -1.0f);
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    if (height > spacing && static_cast<ImGuiID>(kept->GetInt(shape_id)) == shape &&
        !ImGui::IsRectVisible(start, ImVec2(start.x + 1.0f, start.y + height))) {
        ImGui::Dummy(ImVec2(0.0f, height - spacing));
    } else {
        draw_line_figures(line, f, tab);
        kept->SetFloat(height_id, ImGui::GetCursorScreenPos().y - start.y);
        kept->SetInt(shape_id, static_cast<int>(shape));
    }
    return last_title(f.actions);
}

std::optional<std::string> panel_body(const UserPanel& panel, std::span<const CompiledPanelLine> lines,
                                      const UserScreenTab& tab, const Sample* sample,
                                      std::span<const float> values) {
    if (panel.kind == PanelKind::Canvas) {
        draw_canvas(panel, lines, tab, sample, values);
        return std::nullopt;
    }
    std::optional<std::string> title;
    for (std::size_t l = 0; l < panel.lines.size() && l < lines.size(); ++l) {
        ImGui::PushID(k_line_salt);
        ImGui::PushID(static_cast<int>(panel.lines[l].line & 0x7FFFFFFF));
        if (auto t = draw_line(panel.lines[l], lines[l], tab, sample, values)) title = std::move(t);
        ImGui::PopID();
        ImGui::PopID();
    }
    return title;
}

}  // namespace

void note_text(std::string_view text) { ui::label(text, ui::normal_style(11.0f)); }

void draw_screen(UserScreenTab& tab, std::size_t screen_index, const Sample* sample, SlotStore& store) {
    const auto& statements = tab.document.statements;
    const std::vector<float> values = read_slots(store, statements.slots);
    if (screen_index >= statements.screens.size()) return;
    const UserScreen& screen = statements.screens[screen_index];
    if (screen.panels.empty()) {
        widgets::panel("NOTHING YET", [] { note_text(nothing_yet_note); });
        return;
    }
    if (!statements.lines_not_read.empty()) {
        widgets::panel("NOT EVERY LINE READ", [&] {
            for (const LineNotRead& l : statements.lines_not_read) {
                ui::label(fmt::format("line {}: {}", l.line, l.message), ui::coloured_style(11.0f, ui::look_alarm()));
            }
        });
        ui::add_space(10.0f);
    }

    // Bound to the document's own lines: a conditional between them and a temporary would copy
    // every compiled line of the screen each frame.
    static const std::vector<std::vector<CompiledPanelLine>> no_lines;
    const std::vector<std::vector<CompiledPanelLine>>& compiled =
        screen_index < tab.document.compiled_screens.size() ? tab.document.compiled_screens[screen_index] : no_lines;
    std::optional<std::string> title;
    std::size_t next = 0;
    for (const std::size_t count : panel_rows(screen.panels.size(), screen.columns)) {
        std::vector<std::function<void()>> columns;
        for (std::size_t i = next; i < next + count; ++i) {
            columns.emplace_back([&, i] {
                const UserPanel& panel = screen.panels[i];
                const std::span<const CompiledPanelLine> lines =
                    i < compiled.size() ? std::span<const CompiledPanelLine>(compiled[i])
                                        : std::span<const CompiledPanelLine>();
                ImGui::PushID(k_panel_salt);
                ImGui::PushID(static_cast<int>(i));
                widgets::panel(panel.heading, [&] {
                    if (auto t = panel_body(panel, lines, tab, sample, values)) title = std::move(t);
                });
                ImGui::PopID();
                ImGui::PopID();
            });
        }
        equal_column_list(columns);
        ui::add_space(10.0f);
        next += count;
    }
    if (title && screen_index == tab.screen_index && *title != tab.name) tab.name = *title;
}

}  // namespace korvane::kvl
