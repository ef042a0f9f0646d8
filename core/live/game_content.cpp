#include "live/game_content.h"

#include <cstdio>

#include "games/assetto_corsa/car_sheet.h"
#include "games/assetto_corsa/install.h"
#include "games/assetto_corsa/track_files.h"
#include "games/assetto_corsa/tyres.h"

namespace korvane {

CarFiles load_game_car(const Reading& reading) {
    CarFiles files;
    const auto install = find_ac_install();
    if (!install) return files;
    const auto folder = games::car_folder(*install, reading.fixed.car_model);
    if (!folder) return files;
    if (auto sheet = games::read_car_sheet(*folder)) files.sheet = std::move(*sheet);
    if (auto ideal = games::read_ideal_pressures(*folder, reading.session.compound))
        files.pressure_targets = std::pair{ideal->front, ideal->rear};
    return files;
}

TrackFiles load_game_track(const Reading& reading) {
    TrackFiles files;
    const auto install = find_ac_install();
    if (!install) return files;
    games::TrackFiles read = games::load_track_files(*install, reading.fixed.track, reading.fixed.track_config);
    for (const std::string& error : read.errors) std::fprintf(stderr, "Track files: %s\n", error.c_str());
    files.content = std::move(read.content);
    files.line = std::move(read.circuit);
    files.pit_lane = std::move(read.pit_lane);
    return files;
}

}  // namespace korvane
