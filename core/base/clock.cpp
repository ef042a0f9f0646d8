#include "base/clock.h"

namespace korvane {

const Clock& steady_clock() {
    static const SteadyClock clock;
    return clock;
}

std::int64_t elapsed_ms(Clock::time_point from, Clock::time_point to) {
    if (to <= from) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

}  // namespace korvane
