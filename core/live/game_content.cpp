#include "live/game_content.h"

#include <cstdio>
#include <memory>

#include "carmodel/shape.h"
#include "games/assetto_corsa/car_sheet.h"
#include "games/assetto_corsa/install.h"
#include "games/assetto_corsa/track_files.h"
#include "games/assetto_corsa/tyres.h"

namespace korvane {

CarFiles load_game_car(const Reading& reading) {
    return load_car_files(reading, find_ac_install(), car_shapes_folder());
}

CarFiles load_car_files(const Reading& reading, const std::optional<std::filesystem::path>& install,
                        const std::filesystem::path& shapes_folder) {
    CarFiles files;
    if (!install) return files;
    const auto folder = games::car_folder(*install, reading.fixed.car_model);
    if (!folder) return files;
    if (auto sheet = games::read_car_sheet(*folder)) files.sheet = std::move(*sheet);
    // Read once per car and compound: a file that is there but gives no pressure is said in
    // the log, since the engineer then aims at its class table instead of the car's ideal.
    if (auto ideal = games::read_ideal_pressures(*folder, reading.session.compound)) {
        if (*ideal)
            files.pressure_targets = std::pair{(*ideal)->front, (*ideal)->rear};
        else
            std::fprintf(stderr, "Car files: %s\n", ideal->error().c_str());
    }
    if (std::optional<CarShape> shape = build_car_shape(reading.fixed.car_model, *folder, shapes_folder))
        files.shape = std::make_shared<const CarShape>(std::move(*shape));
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
