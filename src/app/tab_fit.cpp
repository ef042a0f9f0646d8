#include "app/tab_fit.h"

#include <algorithm>

namespace korvane {

TabFit fit_screen_tabs(float available, float total_text, int count, float font_size) {
    const float a = available - 8.0f;
    const float k = static_cast<float>(count);
    if (a >= 20.0f * k + total_text) {
        return {font_size, 20.0f};
    }
    TabFit fit{font_size, 7.0f};
    if (a < total_text + 7.0f * k && total_text > 0.0f) {
        const float shrink = std::clamp((a - 7.0f * k) / total_text, 0.0f, 1.0f);
        fit.font_size = std::max(font_size * shrink, 9.0f);
    }
    return fit;
}

}  // namespace korvane
