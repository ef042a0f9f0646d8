#pragma once

// A track's files: data/sections.ini, data/drs_zones.ini, ai/fast_lane.ai and
// ai/pit_lane.ai, looked for in the layout's folder first, then the track's.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "games/assetto_corsa/ini.h"
#include "games/content.h"

namespace korvane::games {

// [SECTION_n] headings with IN and OUT lap positions and a TEXT name. A section
// without both positions in 0..1 is skipped.
std::vector<TrackSection> sections_from_ini(const IniFile& ini);

// [ZONE_n] headings with DETECTION, START and END lap positions.
std::vector<DrsZone> drs_zones_from_ini(const IniFile& ini);

struct TrackFiles {
    TrackContent content;
    CircuitLine circuit;
    PitLane pit_lane;
    // One line per file that exists but could not be read; a missing file is no error.
    std::vector<std::string> errors;
};

// Everything of <install>/content/tracks/<track>[/<layout>]. Ids that are not one
// plain folder name give empty content and an error.
TrackFiles load_track_files(const std::filesystem::path& install, std::string_view track,
                            std::string_view layout);

// An id from the game that may name one folder: not empty, no '/', '\', NUL, and
// not "." or "..".
bool is_plain_folder_id(std::string_view id);

}  // namespace korvane::games
