// How the DASHBOARD shares out the page's height: every panel whole while it fits, then THE
// CAR's drawing shrinks, the band keeps its headline, the second row goes below the fold and
// the gaps close, in that order.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "screens/dashboard/dashboard_layout.h"

namespace korvane {
namespace {

// Sizes as the default look gives them.
DashboardHeights heights(float page) {
    DashboardHeights h;
    h.page = page;
    h.panel_chrome = 51;
    h.band_chrome = 27;
    h.band_chrome_headline = 27;
    h.band_whole = 93;
    h.band_headline = 14;
    h.car_tables = 275;
    h.top_row = 208;
    h.bottom_row = 242;
    return h;
}

TEST(DashboardLayout, GivesWayInTheDriversOrder) {
    struct Case {
        float page;
        FindingBand band;
        float drawing;
        float gap;
        bool all;
        bool top_row;
    };
    // The whole card's band is 120 high, the headline's 41; THE CAR 51 + max(275, drawing).
    // Everything whole: 120 + 12 + 351 + 12 + 208 + 12 + 242 = 957.
    const Case cases[] = {
        {2000, FindingBand::Whole, 300, 12, true, true},
        {957, FindingBand::Whole, 300, 12, true, true},
        {950, FindingBand::Whole, 293, 12, true, true},      // the drawing shrinks first,
        {932, FindingBand::Whole, 275, 12, true, true},      // down to its tables' height
        {931, FindingBand::Headline, 300, 12, true, true},   // then the band keeps its headline
        {853, FindingBand::Headline, 275, 12, true, true},
        {852, FindingBand::Whole, 300, 12, false, true},     // then the second row goes below
        {678, FindingBand::Whole, 275, 12, false, true},
        {677, FindingBand::Headline, 300, 12, false, true},
        {599, FindingBand::Headline, 275, 12, false, true},
        {598, FindingBand::Headline, 286, 6, false, true},   // then the gaps close
        {587, FindingBand::Headline, 275, 6, false, true},
        {586, FindingBand::Headline, 275, 6, false, false},  // shorter than the glance
    };
    for (const Case& c : cases) {
        const DashboardLayout at = dashboard_layout(heights(c.page));
        const std::string name = "page " + std::to_string(c.page);
        EXPECT_EQ(at.band, c.band) << name;
        EXPECT_FLOAT_EQ(at.drawing, c.drawing) << name;
        EXPECT_FLOAT_EQ(at.gap, c.gap) << name;
        EXPECT_EQ(at.all_in_view, c.all) << name;
        EXPECT_EQ(at.top_row_in_view, c.top_row) << name;
    }
}

TEST(DashboardLayout, NothingMeasuredYetOrNoNumberAtAllDrawsEverythingFull) {
    DashboardHeights h;
    h.page = 900;
    EXPECT_EQ(dashboard_layout(h).band, FindingBand::Whole);
    EXPECT_FLOAT_EQ(dashboard_layout(h).drawing, 300);
    h.page = std::numeric_limits<float>::quiet_NaN();
    const DashboardLayout at = dashboard_layout(h);
    EXPECT_FLOAT_EQ(at.drawing, k_car_drawing_least);
    EXPECT_FALSE(at.top_row_in_view);
}

}  // namespace
}  // namespace korvane
