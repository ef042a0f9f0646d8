#include "app/launcher_view.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "base/version.h"
#include "games/processes.h"
#include "ui/area.h"

namespace korvane {


float launcher_margin(float available_width) {
    return ui::snap_32(std::max(0.0f, (available_width - k_launcher_column_max) * 0.5f));
}

float launcher_column_width(float available_width) {
    return std::clamp(available_width, 0.0f, k_launcher_column_max);
}

LauncherSpacing launcher_spacing(float available, float fixed) {
    constexpr float gaps = k_launcher_gaps_above_caption;
    constexpr float least_scale = 0.3f;
    const float room = available - fixed;  // for the gaps and the mark
    if (!(room < gaps + k_launcher_mark_full)) return {};  // NaN too: nothing measured yet
    if (room >= gaps * least_scale + k_launcher_mark_full)
        return {(room - k_launcher_mark_full) / gaps, k_launcher_mark_full};
    if (room >= gaps * least_scale + k_launcher_mark_least)
        return {least_scale, room - gaps * least_scale};
    return {std::max(0.0f, (room - k_launcher_mark_least) / gaps), k_launcher_mark_least};
}

const GameInfo& launcher_game(std::string_view game_id) { return game_or_assetto_corsa(game_id); }

ToneText simulator_status(bool demo, bool publishing) {
    if (demo) return {"demo — made-up data", Tone::Warning};
    if (publishing) return {"detected, publishing", Tone::Good};
    return {"waiting for the simulator", Tone::Weak};
}

float status_dot_radius(bool demo, bool publishing, float grow) {
    if (demo) return 3.0f;
    if (publishing) return 3.0f * std::clamp(grow, 0.0f, 1.0f);
    return 0.0f;
}

std::array<CapabilityRow, k_capability_rows> capability_rows(const Capabilities& caps) {
    return {{{"Tyre wear", caps.tyre_wear},
             {"Tread temperatures", caps.tyre_edge_temps},
             {"Ride height", caps.ride_height},
             {"Wind", caps.wind},
             {"Brake pad wear", caps.brake_wear},
             {"Track grip", caps.track_grip},
             {"Track limits", caps.lap_validity},
             {"Sector times", caps.sectors}}};
}

std::string measured_summary(const Capabilities& caps) {
    const auto rows = capability_rows(caps);
    const auto n = std::count_if(rows.begin(), rows.end(), [](const CapabilityRow& r) { return r.measured; });
    return fmt::format("{} of {} measured", n, rows.size());
}

std::array<MachineRow, 5> machine_rows(const std::optional<InstalledContent>& content, bool game_running, bool demo) {
    ToneText game = game_running ? ToneText{"running", Tone::Good} : ToneText{"not running", Tone::Weak};
    if (!content) {
        const ToneText unknown{"—", Tone::Weak};
        return {{{"GAME FOLDER", unknown}, {"CARS", unknown}, {"CIRCUITS", unknown}, {"YOUR RECORDS", unknown},
                 {"THE GAME", std::move(game)}}};
    }
    const bool found = content->install.has_value();
    ToneText folder = found ? ToneText{"found", Tone::Good} : ToneText{"not found", demo ? Tone::Weak : Tone::Warning};
    return {{{"GAME FOLDER", std::move(folder)},
             {"CARS", {fmt::format("{}", content->cars), Tone::Text}},
             {"CIRCUITS", {fmt::format("{}", content->tracks), Tone::Text}},
             {"YOUR RECORDS", {fmt::format("{}", content->records), Tone::Text}},
             {"THE GAME", std::move(game)}}};
}

std::optional<std::string> machine_path_line(const InstalledContent& content) {
    if (!content.install) return std::nullopt;
    return content.install->string();
}

std::optional<std::string_view> machine_demo_note(bool folder_known, bool demo) {
    if (!demo) return std::nullopt;
    if (folder_known) {
        return "The demo needs none of this. It borrows your car's shape and the circuit from these files where "
               "they are there.";
    }
    return "The demo needs none of this — nothing above has to be found for it to run. Without the game's files "
           "the car is drawn as a generic shape and the circuit is traced from the driving.";
}

ui::Rgba8 start_fill(ui::Rgba8 accent, float hover) {
    ui::Rgba8 c = ui::mix_colour(accent, ui::white, 0.28f * std::clamp(hover, 0.0f, 1.0f));
    c.a = 255;
    return c;
}

std::array<std::string, 5> launcher_footer_labels(std::string_view game_id) {
    return {fmt::format("core {}", k_core_version), "·",
            fmt::format("reading {}", launcher_game(game_id).short_name), "·", build_platform_text()};
}

SimulatorCheckMemo& machine_panel_check() { return background_simulator_check(); }

}  // namespace korvane
