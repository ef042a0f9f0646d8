#pragma once

// What the ANALYSIS screen's frame shows, worked out without a window: which laps are
// analysed and compared, the two lap rows' buttons and the status line.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screens/analysis/analysis_state.h"
#include "telemetry/lap.h"
#include "telemetry/lap_math.h"  // best_valid_lap_ms
#include "telemetry/sample.h"
#include "ui/tone.h"

namespace korvane {

// The lap an index names in a list of laps kept oldest first; null when out of range or none.
const LapData* lap_at_index(std::span<const SharedLap> laps, LapIndex index);


// The picked lap when it is in range and has a trace; null means the lap being driven.
const LapData* analysed_session_lap(std::span<const SharedLap> laps, LapIndex picked);

// The lap whose trace is the reference: a loaded lap (even with no trace); else the chosen
// session lap when it is not the picked one and has a trace; else the session's best
// qualifying lap other than the picked one (by number); else null.
const LapData* reference_lap(const AnalysisChoice& choice, std::span<const SharedLap> laps);
// What the reference is, said where the laps are compared: "against lap 4 · 1:38.564 — the
// next best, the picked lap is the session best"; none without a reference.
std::optional<std::string> reference_text(const AnalysisChoice& choice, std::span<const SharedLap> laps);
// Its trace thinned, empty without one.
std::vector<TelemetryPoint> pick_reference_lap(const AnalysisChoice& choice, std::span<const SharedLap> laps);

// The first time the session has a finished lap, the screen opens on the newest one, and
// follows the newest until the user picks a lap.
void settle_first_pick(AnalysisChoice& choice, std::size_t lap_count);

// Keeps the laps the user chose in the LIVE and AGAINST rows by identity: as laps finish, the
// indices are moved on so they still name the same laps; a chosen lap the session no longer
// holds gives up the choice (the lap being driven, the session best). Call once the laps of the
// frame are known and again after the rows, so a press is tied to the lap it was made on.
void keep_lap_choices(AnalysisChoice& choice, std::span<const SharedLap> laps);
// A press on a lap of the LIVE row: that lap, kept until another is picked.
void pick_lap(AnalysisChoice& choice, std::size_t index);

// "7 · 1:42.317"; the time as "—" for a lap without one.
std::string lap_button_label(const LapData& lap);

struct LapButton {
    std::size_t index = 0;  // back from the newest
    std::string label;
    Tone tone = Tone::Text;
    bool selected = false;
};

// The LIVE row after its LIVE button: every finished lap, newest first; the best valid time
// in the good colour, other valid laps plain, invalid ones in the warning colour.
std::vector<LapButton> live_lap_buttons(std::span<const SharedLap> laps, std::optional<std::int32_t> best_ms,
                                        LapIndex picked);
inline Tone live_button_tone(LapIndex picked) { return picked ? Tone::Weak : Tone::Good; }

// The AGAINST row's session laps: newest first without the picked one.
std::vector<LapButton> against_lap_buttons(std::span<const SharedLap> laps, const AnalysisChoice& choice);
inline bool session_best_selected(const AnalysisChoice& c) { return !c.loaded_lap && !c.against_lap; }

// A file's button text: its stem with "_" as spaces ("unnamed" without a file name); a file
// outside the saved-laps folder adds its folder's name in front, "{folder} · {stem}".
// Invalid UTF-8 is replaced.
std::string saved_lap_label(const std::filesystem::path& file, const std::filesystem::path& saved_root);
bool file_selected(const AnalysisChoice& choice, const std::filesystem::path& file);

// What the AGAINST row's buttons do to the choice. A finished load keeps `against_lap` on
// failure and drops it on success.
void choose_session_best(AnalysisChoice& choice);
void choose_against_lap(AnalysisChoice& choice, std::size_t index);
void apply_lap_load(AnalysisChoice& choice, const std::filesystem::path& path,
                    std::expected<LapData, std::string> result);

struct ToneText {
    std::string text;
    Tone tone = Tone::Text;
};

// Up to three texts: the lap ("lap 7 · 1:42.317", or "the lap being driven · lap 3" in the
// good colour), "· 500 samples · 50 % round" (weak), and the quiet-game warning from 2 s on.
std::vector<ToneText> analysis_status_line(std::span<const SharedLap> laps, LapIndex picked,
                                           std::span<const TelemetryPoint> samples,
                                           std::optional<std::chrono::milliseconds> quiet_for);
// The quiet-game warning of that line, "· the game has published nothing new for 4 s", from
// 2 s of quiet on; none before.
std::optional<std::string> quiet_game_note(std::optional<std::chrono::milliseconds> quiet_for);

// The seconds playback paces itself by: the last sample's time, 0 without samples.
float analysed_lap_seconds(std::span<const TelemetryPoint> samples);

}  // namespace korvane
