#pragma once

// Wheel numbers, codes and lists, and the texts that name a group of wheels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "config/app_config.h"

namespace korvane {

inline constexpr std::array<std::string_view, 4> k_wheel_codes{"FL", "FR", "RL", "RR"};

// Wheel numbers in ascending order without repeats, as the rules build them by
// walking the wheels from 0 to 3. Fixed capacity: the pass runs 60 times a second.
class WheelList {
  public:
    void push(int wheel) {
        if (count_ < wheels_.size()) wheels_[count_++] = static_cast<std::uint8_t>(wheel);
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    int operator[](std::size_t i) const { return wheels_[i]; }
    const std::uint8_t* begin() const { return wheels_.data(); }
    const std::uint8_t* end() const { return wheels_.data() + count_; }
    bool operator==(const WheelList&) const = default;

  private:
    std::array<std::uint8_t, 4> wheels_{};
    std::size_t count_ = 0;
};

WheelList wheel_list(std::initializer_list<int> wheels);

// Over the listed wheels, passing over values that are not numbers; not a
// number when none is left.
float lowest_of(const std::array<float, 4>& values, const WheelList& wheels);
float highest_of(const std::array<float, 4>& values, const WheelList& wheels);
// The plain mean of the listed wheels' values; 0 for an empty list.
float mean_of(const std::array<float, 4>& values, const WheelList& wheels);

// "Fronts", "Left side", "FL", "FL/RR" …: the group as a finding names it.
std::string name_tyre_group(const WheelList& wheels, Language language);
// The same name with its first letter lower-cased, for use inside a sentence.
std::string tyre_group_in_sentence(const WheelList& wheels, Language language);
// "34 frames of the lap (12 %)", or "34 frames" when the lap has no readings.
std::string frames_share_text(std::uint32_t count, std::uint32_t lap_count, Language language);

}  // namespace korvane
