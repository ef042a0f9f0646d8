#include "app/backdrop.h"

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

}  // namespace

void paint_launcher_backdrop(ImDrawList* list, const Box& area, double seconds) {
    const float h = area.height();
    const ImVec2 centre((area.x0 + area.x1) * 0.5f, area.y0 + 0.3f * h);
    const ui::Rgba8 accent = ui::look_accent();
    for (const HaloDisc& disc : halo_discs(h)) {
        const ui::Rgba8 c = ui::faded(accent, disc.opacity);
        if (c.a == 0 || disc.radius <= 0.0f) continue;
        list->AddCircleFilled(centre, disc.radius, ui::to_imgui(c), 64);
    }

    const float phase = backdrop_phase(seconds);
    const float y_base = (area.y0 + area.y1) * 0.5f + 0.26f * h;
    const BackdropRect rect{area.x0, area.y0, area.x1, area.y1};
    const ui::Rgba8 colours[] = {accent, ui::look_good(), ui::look_alarm()};
    std::vector<ImVec2> line;
    for (std::size_t k = 0; k < k_backdrop_waves.size(); ++k) {
        const BackdropWave& w = k_backdrop_waves[k];
        const auto points = backdrop_wave_points(phase, w.offset, w.frequency, rect, y_base, w.amplitude, 0,
                                                 k_backdrop_last_point);
        line.clear();
        for (const BackdropPoint& p : points) line.emplace_back(p.x, p.y);
        list->AddPolyline(line.data(), static_cast<int>(line.size()), ui::to_imgui(ui::faded(colours[k], 0.3f)),
                          ImDrawFlags_None, 1.6f);
    }
    ui::request_repaint_after(k_backdrop_frame_s);
}

}  // namespace korvane
