#pragma once

// How the DASHBOARD shares the height of the page, worked out without a window. Every panel
// whole while they fit; on a shorter page they give way in the order a driver would choose:
// THE CAR's drawing shrinks (its tables never), then the top finding's band keeps only its
// headline, then the second row (AIDS, CONDITIONS, DAMAGE) goes below the fold, so speed,
// gear, the lap times and the finding's headline stay in view as long as anything can give;
// last the gaps between the panels close up to half.
//
//   const DashboardLayout at = dashboard_layout(heights);
//   draw the band in at.band, THE CAR with at.drawing, then the two rows

#include <cstdint>

namespace korvane {

// THE CAR's drawing: its full height, and the least a short page shrinks it to (its wheel
// texts and the steering caption still clear of each other).
inline constexpr float k_car_drawing_full = 300.0f;
inline constexpr float k_car_drawing_least = 190.0f;

// The band of the top finding: the whole card, or the headline on one line.
enum class FindingBand : std::uint8_t { Whole, Headline };

// The heights the layout is made from, all in px.
struct DashboardHeights {
    float page = 0.0f;            // from the top of the screen to the fold
    float gap = 12.0f;            // between panels
    float gap_least = 6.0f;       // when nothing else can give
    float panel_chrome = 0.0f;    // a panel's frame and title around its contents
    float band_chrome = 0.0f;     // the band's, its title beside its first line
    float band_chrome_headline = 0.0f;  // the same with the tight margins of the one-line band
    float band_whole = 0.0f;      // the band's contents with the whole card
    float band_headline = 0.0f;   // with the headline only
    float car_tables = 0.0f;      // THE CAR's tables beside the drawing
    float drawing_full = k_car_drawing_full;
    float drawing_least = k_car_drawing_least;
    float top_row = 0.0f;         // COCKPIT, SESSION, THE LAP, with their frames
    float bottom_row = 0.0f;      // AIDS, CONDITIONS, DAMAGE
};

struct DashboardLayout {
    FindingBand band = FindingBand::Whole;
    float drawing = k_car_drawing_full;
    float gap = 12.0f;         // between the panels
    bool all_in_view = true;   // nothing below the fold
    bool top_row_in_view = true;
};

DashboardLayout dashboard_layout(const DashboardHeights& h);

// The height of THE CAR's panel with a drawing of `drawing` px.
float car_panel_height(const DashboardHeights& h, float drawing);
// The band's whole height in the given form.
float band_height(const DashboardHeights& h, FindingBand band);

}  // namespace korvane
