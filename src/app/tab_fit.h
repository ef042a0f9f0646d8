#pragma once

// How the screen tabs fit the top bar: roomy tabs when there is space, tight
// ones when not, and a smaller font (never below 9 px) in a narrow window.

namespace korvane {

struct TabFit {
    float font_size;
    float extra_width;  // added to each tab's text width
};

// available: the tab area's width; total_text: the titles' widths (and the
// menu label's) laid out at font_size; count: the number of tabs.
TabFit fit_screen_tabs(float available, float total_text, int count, float font_size);

}  // namespace korvane
