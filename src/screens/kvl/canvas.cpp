#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "kvl/eval.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/screen_rules.h"
#include "screens/look_colours.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"

namespace korvane::kvl {
namespace {

struct Area {
    ImVec2 min;
    float width = 0.0f;
    float height = 0.0f;
    float shorter() const { return std::min(width, height); }
    ImVec2 at(float x, float y) const { return {min.x + x * width, min.y + y * height}; }
    ImVec2 centre() const { return {min.x + width * 0.5f, min.y + height * 0.5f}; }
};

struct Canvas {
    Area area;
    ui::Painter& painter;
    const Sample* sample;
    std::span<const float> values;
    std::optional<PathFit> mapping;  // of the last path drawn
};

ui::Rgba8 mark_colour(const PanelLine& line) {
    return line.colour ? korvane::colour_word(*line.colour) : ui::emphasis_colour();
}

float radius_of(float size, const Area& area) { return std::max(1.0f, size * area.shorter()); }

void draw_path(Canvas& c, const PanelLine& line, const UserScreenTab& tab, ui::Rgba8 colour) {
    const auto it = tab.path_cache.find(line.line);
    if (it == tab.path_cache.end()) return;
    const auto fit = fit_path(it->second, c.area.width, c.area.height);
    if (!fit) return;
    const ImVec2 centre = c.area.centre();
    std::vector<ui::Vec2> points;
    for (const LinePoints& run : it->second) {
        points.clear();
        for (const auto& [x, y] : run) {
            const ui::Vec2 p = map_path_point(*fit, centre.x, centre.y, x, y);
            points.push_back({p.x, p.y});
        }
        c.painter.polyline(points, colour, 1.5f);
    }
    c.mapping = fit;
}

void draw_mark(Canvas& c, const PanelLine& line, const CompiledPanelLine& compiled, ui::Rgba8 colour) {
    const auto word = static_cast<MarkWord>(line.mark);
    const std::size_t count = std::min<std::size_t>(compiled.numbers.size(), 5);
    if (count > 0 && c.sample == nullptr) return;
    std::array<float, 5> n{};
    for (std::size_t i = 0; i < count; ++i) {
        n[i] = eval_formula(compiled.numbers[i], *c.sample, c.values, nullptr);
        if (!std::isfinite(n[i])) return;
    }
    const auto& usage = mark_words();
    if (line.mark >= usage.size() || count < usage[line.mark].least) return;
    const Area& a = c.area;
    switch (word) {
        case MarkWord::Dot:
            c.painter.circle(a.at(n[0], n[1]), count > 2 ? radius_of(n[2], a) : 3.0f, colour);
            break;
        case MarkWord::Line: c.painter.line(a.at(n[0], n[1]), a.at(n[2], n[3]), colour, 1.5f); break;
        case MarkWord::Box: {
            const ImVec2 p = a.at(n[0], n[1]);
            c.painter.fill_rect({p, ImVec2(p.x + n[2] * a.width, p.y + n[3] * a.height)}, colour);
            break;
        }
        case MarkWord::Ring: c.painter.circle(a.at(n[0], n[1]), radius_of(n[2], a), colour, 1.5f); break;
        case MarkWord::Arc: {
            const ImVec2 centre = a.at(n[0], n[1]);
            const float r = radius_of(n[2], a);
            const float span = n[4] - n[3];
            const unsigned segments = arc_segments(n[3], n[4]);
            for (unsigned k = 0; k < segments; ++k) {
                const ui::Vec2 p0 = arc_point(centre.x, centre.y, r, n[3] + span * static_cast<float>(k) / segments);
                const ui::Vec2 p1 =
                    arc_point(centre.x, centre.y, r, n[3] + span * static_cast<float>(k + 1) / segments);
                c.painter.line({p0.x, p0.y}, {p1.x, p1.y}, colour, 2.0f);
            }
            break;
        }
        case MarkWord::Text: {
            const std::string text = format_sentence(compiled.sentence, c.sample, c.values);
            const ui::TextStyle style = ui::coloured_style(14.0f, colour);
            const ImVec2 size = ui::text_size(text, style);
            const ImVec2 p = a.at(n[0], n[1]);
            c.painter.text(style.face, style.size, ImVec2(p.x - size.x * 0.5f, p.y - size.y * 0.5f), colour, text);
            break;
        }
        case MarkWord::Here: {
            if (!c.mapping) return;
            const ImVec2 centre = a.centre();
            const ui::Vec2 p = map_path_point(*c.mapping, centre.x, centre.y, n[0], n[1]);
            c.painter.circle({p.x, p.y}, count > 2 ? radius_of(n[2], a) : 4.0f, colour);
            break;
        }
        case MarkWord::Path: break;
    }
}

}  // namespace

void draw_canvas(const UserPanel& panel, std::span<const CompiledPanelLine> lines, const UserScreenTab& tab,
                 const Sample* sample, std::span<const float> values) {
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float height = std::max(panel.height, 1.0f);
    const ImRect bb(min, ImVec2(min.x + width, min.y + height));
    ImGui::ItemSize(bb.GetSize(), 0.0f);
    const ImGuiID id = ImGui::GetID("canvas");
    if (!ImGui::ItemAdd(bb, id)) return;
    ImGui::ItemHoverable(bb, id);

    ImDrawList* list = ImGui::GetWindowDrawList();
    list->PushClipRect(bb.Min, bb.Max, true);
    ui::Painter painter(list);
    Canvas c{{min, width, height}, painter, sample, values, std::nullopt};
    for (std::size_t l = 0; l < panel.lines.size() && l < lines.size(); ++l) {
        const PanelLine& line = panel.lines[l];
        if (line.kind != PanelLineKind::Mark) continue;
        if (!condition_holds(lines[l], sample, values)) continue;
        const ui::Rgba8 colour = mark_colour(line);
        if (line.mark == static_cast<std::uint8_t>(MarkWord::Path)) {
            draw_path(c, line, tab, colour);
        } else {
            draw_mark(c, line, lines[l], colour);
        }
    }
    list->PopClipRect();
}

}  // namespace korvane::kvl
