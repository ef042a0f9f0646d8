#include "app/backdrop.h"

#include <algorithm>
#include <vector>

#include "look/backdrop.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/repaint.h"

namespace korvane {
namespace {

// The waves move a point at most 1.3 px between two frames at this pace (one crossing in 22 s),
// too little to see as steps, for a third less drawing than at 30 frames a second.
constexpr double k_backdrop_frame_s = 0.05;

// The part of the line between x0 and x1 (with the points just outside, so it reaches both
// edges), clipped to the box.
void clipped_part(ImDrawList* list, const std::vector<ImVec2>& line, const Box& box, ImU32 colour) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    std::size_t first = line.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].x < box.x0 || line[i].x > box.x1) continue;
        first = std::min(first, i);
        last = i;
    }
    if (first >= line.size()) return;
    if (first > 0) --first;
    if (last + 1 < line.size()) ++last;
    list->PushClipRect(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), true);
    list->AddPolyline(line.data() + first, static_cast<int>(last - first + 1), colour, ImDrawFlags_None, 1.6f);
    list->PopClipRect();
}

}  // namespace

void paint_launcher_halo(ImDrawList* list, const Box& area) {
    const float h = area.height();
    const ImVec2 centre((area.x0 + area.x1) * 0.5f, area.y0 + 0.3f * h);
    const ui::Rgba8 accent = ui::look_accent();
    for (const HaloDisc& disc : halo_discs(h)) {
        const ui::Rgba8 c = ui::faded(accent, disc.opacity);
        if (c.a == 0 || disc.radius <= 0.0f) continue;
        list->AddCircleFilled(centre, disc.radius, ui::to_imgui(c), 64);
    }
}

void paint_launcher_waves(ImDrawList* list, const Box& area, const Box& column, double seconds) {
    const float h = area.height();
    const float phase = backdrop_phase(seconds);
    // Where the waves swing: their middle and how far the widest reaches from it.
    float reach = 0.0f;
    for (const BackdropWave& w : k_backdrop_waves) reach = std::max(reach, w.amplitude * h);
    constexpr float clearance = 8.0f;
    float y_base = (area.y0 + area.y1) * 0.5f + 0.26f * h;
    bool beside_only = false;
    if (y_base - reach < column.y1 + clearance) {
        // Under the column where the page has the room, else only beside it.
        const float below = column.y1 + clearance + reach;
        if (below + reach <= area.y1) {
            y_base = below;
        } else {
            beside_only = true;
        }
    }
    const BackdropRect rect{area.x0, area.y0, area.x1, area.y1};
    const ui::Rgba8 colours[] = {ui::look_accent(), ui::look_good(), ui::look_alarm()};
    const Box parts[] = {{area.x0, area.y0, column.x0, area.y1}, {column.x1, area.y0, area.x1, area.y1}};
    std::vector<ImVec2> line;
    for (std::size_t k = 0; k < k_backdrop_waves.size(); ++k) {
        const BackdropWave& w = k_backdrop_waves[k];
        const auto points = backdrop_wave_points(phase, w.offset, w.frequency, rect, y_base, w.amplitude, 0,
                                                 k_backdrop_last_point);
        line.clear();
        for (const BackdropPoint& p : points) line.emplace_back(p.x, p.y);
        const ImU32 colour = ui::to_imgui(ui::faded(colours[k], 0.3f));
        if (!beside_only) {
            list->AddPolyline(line.data(), static_cast<int>(line.size()), colour, ImDrawFlags_None, 1.6f);
            continue;
        }
        for (const Box& part : parts) clipped_part(list, line, part, colour);
    }
    ui::request_repaint_after(k_backdrop_frame_s);
}

}  // namespace korvane
