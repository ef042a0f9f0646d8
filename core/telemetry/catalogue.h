#pragma once

// The channels a trace plot can show, by group.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "telemetry/sample.h"

namespace korvane {

enum class Better : std::uint8_t { HigherIsBetter = 0, LowerIsBetter = 1, Neutral = 2 };

struct ChannelSeries {
    std::string name;
    std::string unit;  // carries its own leading space (" km/h"), or empty
    float (*value)(const TelemetryPoint&) = nullptr;
    std::uint32_t colour = 0;  // 0xRRGGBBAA
    Better better = Better::Neutral;
};

// The pedals' colours on every plot that draws them (0xRRGGBBAA).
inline constexpr std::uint32_t k_throttle_colour = 0x3FD07FFF;
inline constexpr std::uint32_t k_brake_colour = 0xFF3232FF;

struct ChannelEntry {
    std::vector<ChannelSeries> series;
    std::string group;
    std::string title;
    double bottom = 0;  // plot range
    double top = 1;
};

std::vector<ChannelEntry> build_channel_catalogue();

// Built once on first use and never changed.
const std::vector<ChannelEntry>& channel_catalogue();

// Indices of the entries titled exactly "SPEED" or "PEDALS", in catalogue order.
std::vector<std::size_t> find_channel_preset();

}  // namespace korvane
