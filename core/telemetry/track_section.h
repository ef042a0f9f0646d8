#pragma once

#include <string>

namespace korvane {

// A named stretch of a track between two lap positions (0..1); an `end` below the
// `start` runs over the start line.
struct TrackSection {
    std::string name;
    float start = 0;
    float end = 0;

    bool operator==(const TrackSection&) const = default;
};
using TrackRange = TrackSection;

// Whether the section holds a lap position (both ends included).
inline bool section_holds(const TrackSection& section, float position) {
    if (section.start <= section.end) return section.start <= position && position <= section.end;
    return position >= section.start || position <= section.end;
}

}  // namespace korvane
