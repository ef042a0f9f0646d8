#include "screens/analysis/traces_figures.h"

#include <algorithm>

namespace korvane {

void tick_channel(std::vector<std::size_t>& channels, std::size_t index, bool ticked) {
    std::erase(channels, index);
    if (!ticked) return;
    channels.push_back(index);
    std::sort(channels.begin(), channels.end());
}

}  // namespace korvane
