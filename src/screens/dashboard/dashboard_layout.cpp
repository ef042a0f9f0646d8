#include "screens/dashboard/dashboard_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvane {

float car_panel_height(const DashboardHeights& h, float drawing) {
    return h.panel_chrome + std::max(h.car_tables, drawing);
}

float band_height(const DashboardHeights& h, FindingBand band) {
    return band == FindingBand::Whole ? h.band_chrome + h.band_whole : h.band_chrome_headline + h.band_headline;
}

DashboardLayout dashboard_layout(const DashboardHeights& h) {
    const float least = std::min(h.drawing_least, h.drawing_full);
    // The drawing as tall as the room THE CAR is left, between its least and full sizes.
    const auto fitted = [&](float room) {
        const float inner = room - h.panel_chrome;
        return std::clamp(std::isfinite(inner) ? inner : h.drawing_full, least, h.drawing_full);
    };
    const auto room_for_car = [&](FindingBand band, bool bottom_row, float gap) {
        float rest = h.page - band_height(h, band) - gap - gap - h.top_row;
        if (bottom_row) rest -= gap + h.bottom_row;
        return rest;
    };
    struct Step {
        FindingBand band;
        bool bottom_row;
        float gap;
    };
    const std::array steps{Step{FindingBand::Whole, true, h.gap}, Step{FindingBand::Headline, true, h.gap},
                           Step{FindingBand::Whole, false, h.gap}, Step{FindingBand::Headline, false, h.gap},
                           Step{FindingBand::Headline, false, h.gap_least}};
    for (const Step& s : steps) {
        const float room = room_for_car(s.band, s.bottom_row, s.gap);
        if (room >= car_panel_height(h, least)) return {s.band, fitted(room), s.gap, s.bottom_row, true};
    }
    // Shorter than the glance itself: everything at its least (the drawing as tall as the
    // tables beside it, which it then costs nothing), the rest scrolls.
    const float drawing = std::clamp(std::isfinite(h.car_tables) ? h.car_tables : least, least, h.drawing_full);
    return {FindingBand::Headline, drawing, h.gap_least, false, false};
}

}  // namespace korvane
