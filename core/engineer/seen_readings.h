#pragma once

// What a live finding has seen of one wheel while its condition held: one reading a second,
// the last few kept. A finding built from the newest reading alone stays "from one reading"
// however long it lasts; these let it gather, so its SEEN line and its confidence grow with
// the time the condition has held, and fall back to one reading when it clears.

#include <array>
#include <cstdint>
#include <span>

#include "base/clock.h"

namespace korvane {

class SeenReadings {
  public:
    static constexpr std::size_t k_kept = 10;

    // Takes `value` when nothing is kept yet or a second has passed since the last one taken;
    // the oldest goes once k_kept are held.
    void see(float value, Clock::time_point now);
    void forget() { count_ = 0; }

    std::size_t size() const { return count_; }
    // Oldest first.
    float operator[](std::size_t i) const { return values_[(first_ + i) % k_kept]; }

  private:
    std::array<float, k_kept> values_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    Clock::time_point last_{};
};

}  // namespace korvane
