#include "screens/analysis/traces_figures.h"

#include <algorithm>

namespace korvane {

float traces_plot_height(float available, std::size_t plots) {
    const float n = static_cast<float>(std::max<std::size_t>(plots, 1));
    return std::clamp(available / n - 52.0f, 56.0f, 240.0f);
}

void tick_channel(std::vector<std::size_t>& channels, std::size_t index, bool ticked) {
    std::erase(channels, index);
    if (!ticked) return;
    channels.push_back(index);
    std::sort(channels.begin(), channels.end());
}

}  // namespace korvane
