#pragma once

// What the screens take from the simulator's car and track files.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// A car's ui/ui_car.json: its name and its published curves as (rpm, value) points
// in the file's order; torque in Nm, power in bhp. Either curve may be empty.
struct CarSheet {
    std::string name;
    std::vector<std::array<float, 2>> torque_curve;
    std::vector<std::array<float, 2>> power_curve;

    bool operator==(const CarSheet&) const = default;
};

// A named stretch of a track between two lap positions (0..1); an `end` below the
// `start` runs over the start line.
struct TrackSection {
    std::string name;
    float start = 0;
    float end = 0;

    bool operator==(const TrackSection&) const = default;
};
using TrackRange = TrackSection;

// A DRS zone as the track file gives it: detection, start and end lap positions.
struct DrsZone {
    float detection = 0;
    float start = 0;
    float end = 0;

    bool operator==(const DrsZone&) const = default;
};

// One point of the recorded AI line: world position (y is up) and the distance
// along the line from its first point, in metres.
struct AiPoint {
    float x = 0;
    float y = 0;
    float z = 0;
    float distance = 0;

    bool operator==(const AiPoint&) const = default;
};

struct TrackContent {
    std::vector<TrackSection> sections;
    std::vector<DrsZone> drs_zones;
    std::vector<AiPoint> ai_line;
    // False for a point-to-point track (a hill climb, a rally stage): its line's ends are
    // apart and nothing joins them.
    bool ai_line_closed = true;

    bool operator==(const TrackContent&) const = default;
};

// One point of the road-edge record, in order of distance along the lap.
struct CircuitPoint {
    float x = 0;  // map position: the AI line's first and third coordinates
    float y = 0;
    float dx = 0;  // direction of the racing line here, unit length
    float dy = 0;
    std::uint8_t has_widths = 0;  // 1 when w1 and w2 are known
    float w1 = 0;  // road width on one side of the line, m
    float w2 = 0;  // and on the other
    float distance = 0;  // cumulative along the lap, m; ascending

    bool operator==(const CircuitPoint&) const = default;
};

// The road edges of the current track. Which side w1 lies on is learnt while
// driving: `side` is 0 until then, 1 when w1 is the left-hand width (seen along the
// direction of travel), 2 when it is the right-hand one.
struct CircuitLine {
    std::vector<CircuitPoint> points;
    std::uint8_t side = 0;

    // The last point's distance: the lap's length along the line.
    float length() const { return points.empty() ? 0.0F : points.back().distance; }

    // Widths as left and right. Until the side is known w1 is taken as the left.
    float left_width(const CircuitPoint& p) const { return side == 2 ? p.w2 : p.w1; }
    float right_width(const CircuitPoint& p) const { return side == 2 ? p.w1 : p.w2; }

    bool operator==(const CircuitLine&) const = default;
};

// The pit lane's line as (x, z) map points in metres; empty when the track has none.
struct PitLane {
    std::vector<std::array<float, 2>> points;

    bool operator==(const PitLane&) const = default;
};

// The ideal hot pressures of a compound, psi.
struct TyrePressures {
    float front = 0;
    float rear = 0;

    bool operator==(const TyrePressures&) const = default;
};

}  // namespace korvane
