#include "screens/kvl/prepare.h"

#include <mutex>
#include <vector>

#include "kvl/eval.h"
#include "live/live_state.h"
#include "screens/kvl/screen_rules.h"
#include "telemetry/lap_math.h"

namespace korvane::kvl {
namespace {

struct LapCopies {
    std::vector<Sample> lap;
    LapSamplePair best_and_last;
};

LapCopies copy_laps(LiveState& live) {
    LapCopies out;
    std::vector<SharedLap> laps;
    {
        std::lock_guard lock(live.mutex);
        out.lap = current_lap_samples(live.samples);
        laps = live.laps;
    }
    out.best_and_last = best_and_last_lap_samples(laps);
    return out;
}

void prepare_line(CompiledPanelLine& line, const LapCopies& c) {
    auto prepare = [&](Formula& f) { prepare_lap_values(f, c.lap, c.best_and_last.best, c.best_and_last.last); };
    if (line.formula) prepare(*line.formula);
    for (Formula& f : line.sentence.formulas) prepare(f);
    for (Formula& f : line.numbers) prepare(f);
    if (line.condition) prepare(*line.condition);
}

void fill_caches(UserScreenTab& tab, const std::vector<Sample>& lap) {
    tab.line_cache.clear();
    tab.path_cache.clear();
    const auto& screens = tab.document.statements.screens;
    const auto& compiled = tab.document.compiled_screens;
    for (std::size_t s = 0; s < screens.size() && s < compiled.size(); ++s) {
        for (std::size_t p = 0; p < screens[s].panels.size() && p < compiled[s].size(); ++p) {
            const auto& lines = screens[s].panels[p].lines;
            for (std::size_t l = 0; l < lines.size() && l < compiled[s][p].size(); ++l) {
                const PanelLine& line = lines[l];
                const CompiledPanelLine& c = compiled[s][p][l];
                if (line.kind == PanelLineKind::LapLine && c.formula) {
                    tab.line_cache[line.line] = lap_line_points(*c.formula, lap);
                } else if (line.kind == PanelLineKind::Mark &&
                           line.mark == static_cast<std::uint8_t>(MarkWord::Path) && c.numbers.size() == 2) {
                    tab.path_cache[line.line] = path_runs(c.numbers[0], c.numbers[1], lap);
                }
            }
        }
    }
}

}  // namespace

std::optional<Sample> prepare_screen(UserScreenTab& tab, LiveState& live, const Clock& clock) {
    std::optional<Sample> newest;
    std::uint64_t key = 0;
    {
        std::lock_guard lock(live.mutex);
        const std::size_t start = current_lap_start(live.samples);
        if (!live.samples.empty()) newest = live.samples[live.samples.size() - 1];
        key = preparation_key(live.samples.size() - start, newest ? newest->time_ms : 0);
    }
    const auto now = clock.now();
    if (!preparation_due(tab, key, now)) return newest;
    tab.prepared = true;
    tab.preparation_key = key;
    tab.prepared_at = now;

    const LapCopies copies = copy_laps(live);
    for (auto& screen : tab.document.compiled_screens) {
        for (auto& panel : screen) {
            for (CompiledPanelLine& line : panel) prepare_line(line, copies);
        }
    }
    fill_caches(tab, copies.lap);
    return newest;
}

}  // namespace korvane::kvl
