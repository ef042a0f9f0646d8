#include "games/assetto_corsa/track_files.h"

#include <system_error>

#include <fmt/format.h>

#include "games/assetto_corsa/ai_line.h"

namespace korvane::games {

namespace {

bool is_lap_position(float v) { return v >= 0.0F && v <= 1.0F; }

bool is_file(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// The layout's copy of a file when it has one, else the track's.
std::optional<std::filesystem::path> locate(const std::filesystem::path& track_folder, std::string_view layout,
                                            const char* relative) {
    if (!layout.empty()) {
        auto p = track_folder / std::string(layout) / relative;
        if (is_file(p)) return p;
    }
    auto p = track_folder / relative;
    if (is_file(p)) return p;
    return std::nullopt;
}

}  // namespace

bool is_plain_folder_id(std::string_view id) {
    return !id.empty() && id.size() <= 255 && id != "." && id != ".." &&
           id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<TrackSection> sections_from_ini(const IniFile& ini) {
    std::vector<TrackSection> out;
    for (const auto& s : ini.sections) {
        auto in = s.get_float("IN");
        auto end = s.get_float("OUT");
        if (!in || !end || !is_lap_position(*in) || !is_lap_position(*end)) continue;
        out.push_back(TrackSection{std::string(s.get("TEXT").value_or("")), *in, *end});
    }
    return out;
}

std::vector<DrsZone> drs_zones_from_ini(const IniFile& ini) {
    std::vector<DrsZone> out;
    for (const auto& s : ini.sections) {
        auto detection = s.get_float("DETECTION");
        auto start = s.get_float("START");
        auto end = s.get_float("END");
        if (!detection || !start || !end) continue;
        if (!is_lap_position(*detection) || !is_lap_position(*start) || !is_lap_position(*end)) continue;
        out.push_back(DrsZone{*detection, *start, *end});
    }
    return out;
}

TrackFiles load_track_files(const std::filesystem::path& install, std::string_view track,
                            std::string_view layout) {
    TrackFiles out;
    if (!is_plain_folder_id(track) || (!layout.empty() && !is_plain_folder_id(layout))) {
        out.errors.push_back(fmt::format("\"{}\" is not a track folder name", track));
        return out;
    }
    const auto folder = install / "content" / "tracks" / std::string(track);

    if (auto p = locate(folder, layout, "data/sections.ini")) {
        if (auto ini = read_ini_file(*p)) out.content.sections = sections_from_ini(*ini);
        else out.errors.push_back(ini.error());
    }
    if (auto p = locate(folder, layout, "data/drs_zones.ini")) {
        if (auto ini = read_ini_file(*p)) out.content.drs_zones = drs_zones_from_ini(*ini);
        else out.errors.push_back(ini.error());
    }
    if (auto p = locate(folder, layout, "ai/fast_lane.ai")) {
        if (auto spline = read_ai_spline(*p)) {
            out.content.ai_line = spline->points;
            out.content.ai_line_closed = ai_line_is_closed(spline->points);
            out.circuit = circuit_line_from(*spline);
        } else {
            out.errors.push_back(spline.error());
        }
    }
    if (auto p = locate(folder, layout, "ai/pit_lane.ai")) {
        if (auto spline = read_ai_spline(*p)) out.pit_lane = pit_lane_from(*spline);
        else out.errors.push_back(spline.error());
    }
    return out;
}

}  // namespace korvane::games
