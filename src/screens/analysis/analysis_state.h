#pragma once

// What the ANALYSIS screen remembers while the screen list lives: its tab, the two lap
// choices, the loaded reference, the shared cursor, playback, and the pages' own choices.
// Nothing of it is saved.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circuit/map_geometry.h"
#include "telemetry/lap.h"
#include "widgets/playback.h"

namespace korvane {

enum class AnalysisTab : unsigned { Overview, AllChannels, Traces, Map, Corners, Dynamics, Engine, Consistency };
inline constexpr unsigned k_analysis_tab_count = 8;

// "OVERVIEW" … "CONSISTENCY", in tab order.
const std::vector<std::string>& analysis_tab_titles();

// Overlays of the track maps.
struct MapLayers {
    bool corners = true;
    bool sectors = true;
    bool braking = false;
    bool reference = true;
};

// Pan and zoom of the track maps, shared by the pages that draw one, and their colouring.
using circuit::MapView;
using circuit::MapColour;

// A session lap is named by its index back from the newest: 0 the newest finished lap, i the
// i-th before it; so a finished lap moves every index on to the lap driven after.
using LapIndex = std::optional<std::size_t>;

// A lap the user chose, kept by identity: the index that names it is moved on as laps finish.
struct KeptLap {
    std::weak_ptr<const LapData> lap;
    std::size_t index = 0;  // the index that named `lap` when it was last looked at
};

struct AnalysisChoice {
    unsigned tab = 0;
    LapIndex picked_lap;   // none: the lap being driven
    LapIndex against_lap;  // none: the session's best lap
    bool pick_settled = false;
    // The automatic first pick names "the newest" and follows new laps; a lap pressed stays.
    bool picked_follows_newest = false;
    std::optional<KeptLap> picked_kept;
    std::optional<KeptLap> against_kept;
    std::shared_ptr<const LapData> loaded_lap;  // a saved lap read from disk, the reference while present
    std::optional<std::filesystem::path> loaded_path;
    std::optional<std::string> load_error;
    std::optional<float> cursor;  // lap position under the pointer or the playback head
    std::size_t laps_seen = 0;
    std::size_t files_seen = 0;
    widgets::PlaybackState playback;
    std::vector<std::size_t> traces_channels;  // catalogue indices, ascending
    bool traces_channels_set = false;
    MapLayers map_layers;
    MapView map_view;
    MapColour colour_by = MapColour::Speed;
};

}  // namespace korvane
