#include "screens/analysis/analysis_figures.h"

#include <utility>

#include <fmt/format.h>

#include "telemetry/json_text.h"
#include "telemetry/lap_math.h"

namespace korvane {

const LapData* lap_at_index(std::span<const SharedLap> laps, LapIndex index) {
    if (!index || *index >= laps.size()) return nullptr;
    return laps[laps.size() - 1 - *index].get();
}

const LapData* analysed_session_lap(std::span<const SharedLap> laps, LapIndex picked) {
    const LapData* lap = lap_at_index(laps, picked);
    return lap != nullptr && !lap->telemetry_trace.empty() ? lap : nullptr;
}

const LapData* reference_lap(const AnalysisChoice& choice, std::span<const SharedLap> laps) {
    if (choice.loaded_lap) return choice.loaded_lap.get();
    if (choice.against_lap && choice.against_lap != choice.picked_lap) {
        const LapData* lap = lap_at_index(laps, choice.against_lap);
        if (lap != nullptr && !lap->telemetry_trace.empty()) return lap;
    }
    // The session's best; when that is the lap being analysed, the best of the others, so the
    // fastest lap is still measured against something.
    const LapData* picked = lap_at_index(laps, choice.picked_lap);
    const LapData* best = nullptr;
    for (const SharedLap& lap : laps) {
        if (!lap_qualifies(*lap) || (picked != nullptr && lap->lap_number == picked->lap_number)) continue;
        if (best == nullptr || lap->lap_time_ms < best->lap_time_ms) best = lap.get();
    }
    return best;
}

std::optional<std::string> reference_text(const AnalysisChoice& choice, std::span<const SharedLap> laps) {
    const LapData* ref = reference_lap(choice, laps);
    if (ref == nullptr) return std::nullopt;
    const std::string lap = fmt::format("against lap {} · {}", ref->lap_number, format_lap_ms(ref->lap_time_ms));
    if (choice.loaded_lap) return lap + " — a saved lap";
    if (ref == lap_at_index(laps, choice.against_lap)) return lap;
    const LapData* picked = lap_at_index(laps, choice.picked_lap);
    const std::optional<std::int32_t> best = best_valid_lap_ms(laps);
    if (picked != nullptr && best && picked->lap_time_ms == *best) {
        return lap + " — the next best: the picked lap is the session best";
    }
    return lap + " — the session best";
}

std::vector<TelemetryPoint> pick_reference_lap(const AnalysisChoice& choice, std::span<const SharedLap> laps) {
    const LapData* lap = reference_lap(choice, laps);
    return lap != nullptr ? lap_sample_refs(lap->telemetry_trace) : std::vector<TelemetryPoint>{};
}

void settle_first_pick(AnalysisChoice& choice, std::size_t lap_count) {
    if (choice.pick_settled || lap_count == 0) return;
    choice.picked_lap = 0;
    choice.pick_settled = true;
    choice.picked_follows_newest = true;
}

void pick_lap(AnalysisChoice& choice, std::size_t index) {
    choice.picked_lap = index;
    choice.pick_settled = true;
    choice.picked_follows_newest = false;
}

namespace {

void keep_one(LapIndex& index, std::optional<KeptLap>& kept, std::span<const SharedLap> laps) {
    if (!index) {
        kept.reset();
        return;
    }
    const std::size_t n = laps.size();
    if (kept && kept->index == *index) {
        // Not chosen again since last looked at: find the same lap.
        const SharedLap lap = kept->lap.lock();
        for (std::size_t i = 0; lap && i < n; ++i) {
            if (laps[n - 1 - i] == lap) {
                index = i;
                kept->index = i;
                return;
            }
        }
        index.reset();
        kept.reset();
        return;
    }
    if (*index < n) {
        kept = KeptLap{laps[n - 1 - *index], *index};
    } else {
        kept.reset();
    }
}

}  // namespace

void keep_lap_choices(AnalysisChoice& choice, std::span<const SharedLap> laps) {
    if (choice.picked_follows_newest) {
        choice.picked_kept.reset();
    } else {
        keep_one(choice.picked_lap, choice.picked_kept, laps);
    }
    keep_one(choice.against_lap, choice.against_kept, laps);
}

std::string lap_button_label(const LapData& lap) {
    return fmt::format("{} · {}", lap.lap_number, format_lap_ms(lap.lap_time_ms));
}

std::vector<LapButton> live_lap_buttons(std::span<const SharedLap> laps, std::optional<std::int32_t> best_ms,
                                        LapIndex picked) {
    std::vector<LapButton> out;
    out.reserve(laps.size());
    for (std::size_t i = 0; i < laps.size(); ++i) {
        const LapData& lap = *laps[laps.size() - 1 - i];
        Tone tone = Tone::Warning;
        if (best_ms && lap.lap_time_ms > 0 && lap.lap_time_ms == *best_ms) {
            tone = Tone::Good;
        } else if (lap.valid) {
            tone = Tone::Text;
        }
        out.push_back({i, lap_button_label(lap), tone, picked == i});
    }
    return out;
}

std::vector<LapButton> against_lap_buttons(std::span<const SharedLap> laps, const AnalysisChoice& choice) {
    std::vector<LapButton> out;
    for (std::size_t i = 0; i < laps.size(); ++i) {
        if (choice.picked_lap == i) continue;
        const LapData& lap = *laps[laps.size() - 1 - i];
        out.push_back({i, lap_button_label(lap), Tone::Text, !choice.loaded_lap && choice.against_lap == i});
    }
    return out;
}

namespace {

std::string readable_name(const std::filesystem::path& p) { return replace_invalid_utf8(p.string()); }

}  // namespace

std::string saved_lap_label(const std::filesystem::path& file, const std::filesystem::path& saved_root) {
    if (file.filename().empty()) return "unnamed";
    std::string stem = readable_name(file.stem());
    for (char& c : stem) {
        if (c == '_') c = ' ';
    }
    const std::filesystem::path folder = file.parent_path();
    if (folder == saved_root) return stem;
    return fmt::format("{} · {}", readable_name(folder.filename()), stem);
}

bool file_selected(const AnalysisChoice& choice, const std::filesystem::path& file) {
    return choice.loaded_path && *choice.loaded_path == file;
}

void choose_session_best(AnalysisChoice& choice) {
    choice.loaded_lap.reset();
    choice.loaded_path.reset();
    choice.against_lap.reset();
    choice.load_error.reset();
}

void choose_against_lap(AnalysisChoice& choice, std::size_t index) {
    choose_session_best(choice);
    choice.against_lap = index;
}

void apply_lap_load(AnalysisChoice& choice, const std::filesystem::path& path,
                    std::expected<LapData, std::string> result) {
    if (result) {
        choice.loaded_lap = std::make_shared<const LapData>(std::move(*result));
        choice.against_lap.reset();
        choice.loaded_path = path;
        choice.load_error.reset();
    } else {
        choice.loaded_lap.reset();
        choice.loaded_path.reset();
        // The message may carry a file name that is not UTF-8.
        choice.load_error = replace_invalid_utf8(result.error());
    }
}

std::vector<ToneText> analysis_status_line(std::span<const SharedLap> laps, LapIndex picked,
                                           std::span<const TelemetryPoint> samples,
                                           std::optional<std::chrono::milliseconds> quiet_for) {
    std::vector<ToneText> out;
    if (const LapData* lap = lap_at_index(laps, picked)) {
        out.push_back({fmt::format("lap {} · {}", lap->lap_number, format_lap_ms(lap->lap_time_ms)), Tone::Text});
    } else {
        out.push_back({fmt::format("the lap being driven · lap {}", laps.size() + 1), Tone::Good});
    }
    std::string count = fmt::format("· {} samples", samples.size());
    if (!samples.empty()) count += fmt::format(" · {:.0f} % round", samples.back().distance * 100.0f);
    out.push_back({std::move(count), Tone::Weak});
    if (std::optional<std::string> quiet = quiet_game_note(quiet_for)) out.push_back({std::move(*quiet), Tone::Warning});
    return out;
}

std::optional<std::string> quiet_game_note(std::optional<std::chrono::milliseconds> quiet_for) {
    if (!quiet_for || *quiet_for < std::chrono::seconds(2)) return std::nullopt;
    const double s = std::chrono::duration<double>(*quiet_for).count();
    return fmt::format("· the game has published nothing new for {:.0f} s", s);
}

float analysed_lap_seconds(std::span<const TelemetryPoint> samples) {
    return samples.empty() ? 0.0f : static_cast<float>(samples.back().time_ms) / 1000.0f;
}

}  // namespace korvane
