#include "engineer/seen_readings.h"

#include <chrono>

namespace korvane {

void SeenReadings::see(float value, Clock::time_point now) {
    if (count_ > 0 && now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    if (count_ < k_kept) {
        values_[(first_ + count_) % k_kept] = value;
        ++count_;
        return;
    }
    values_[first_] = value;
    first_ = (first_ + 1) % k_kept;
}

}  // namespace korvane
