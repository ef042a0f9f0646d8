#include "screens/records/records_figures.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/numeric.h"
#include "base/signed_text.h"
#include "engineer/unicode_text.h"
#include "telemetry/car_class.h"
#include "widgets/readouts.h"

namespace korvane {

namespace {

struct ClassSpeed {
    std::initializer_list<std::string_view> tags;
    float kmh;
};

// Tested in this order: "ks_ferrari_488_gt3" is a GT3 before it is a Ferrari.
const ClassSpeed k_class_speeds[] = {
    {{"f1", "formula", "exos", "919"}, 225.0f},
    {{"gt3", "gte"}, 178.0f},
    {{"gt2"}, 175.0f},
    {{"gt4", "cup"}, 158.0f},
    {{"ferrari", "mclaren", "lamborghini", "porsche"}, 155.0f},
    {{"drift", "e30", "jdm"}, 105.0f},
    {{"abarth", "mx5", "mito"}, 95.0f},
};
constexpr float k_untagged_speed = 120.0f;

const TrackRecord* find_record(const RecordsStore& store, const std::string& full, const std::string& bare) {
    if (auto it = store.records.find(full); it != store.records.end()) return &it->second;
    if (auto it = store.records.find(bare); it != store.records.end()) return &it->second;
    return nullptr;
}

std::optional<std::int32_t> find_reference(const RecordsStore& store, const std::string& full,
                                           const std::string& bare) {
    if (auto it = store.references.find(full); it != store.references.end()) return it->second;
    if (auto it = store.references.find(bare); it != store.references.end()) return it->second;
    return std::nullopt;
}

TrackRecord stand_in(const Fixed& f, std::int32_t ms, std::string_view driver, std::string date,
                     std::string_view source) {
    return {f.car_model, f.track, f.track_config, ms, std::string(driver), std::move(date), std::string(source)};
}

std::string seconds_text(std::int64_t ms) { return signed_fixed(static_cast<double>(ms) / 1000.0, 3); }

}  // namespace

float class_speed_kmh(std::string_view car_model) {
    const std::string id = lower_case(car_model);
    for (const ClassSpeed& c : k_class_speeds)
        for (std::string_view tag : c.tags)
            if (id.find(tag) != std::string::npos) return c.kmh;
    return k_untagged_speed;
}

float estimate_speed_kmh(std::string_view car_model, float track_length_m) {
    float v = class_speed_kmh(car_model);
    if (track_length_m > 6000.0f) v = 1.08f * v;
    if (track_length_m < 2500.0f) v = 0.82f * v;
    return v;
}

std::int32_t estimate_lap_ms(std::string_view car_model, float track_length_m) {
    const float length = track_length_m;
    if (length == 0.0f) return 120000;
    const float v = estimate_speed_kmh(car_model, length);
    const float metres_per_second = v / 3.6f;
    const float seconds = length / metres_per_second;
    const float ms = seconds * 1000.0f;
    return saturate_cast<std::int32_t>(ms);
}

TrackRecord choose_reference(const RecordsStore& store, const Fixed& fixed, std::string_view today) {
    const std::string full = record_key(fixed.car_model, fixed.track, fixed.track_config);
    const std::string bare = record_key(fixed.car_model, fixed.track, "");
    const TrackRecord* record = find_record(store, full, bare);
    const std::optional<std::int32_t> builtin = find_reference(store, full, bare);
    // On equal times the built-in time stands.
    if (record && (!builtin || record->time_ms < *builtin)) return *record;
    if (builtin) return stand_in(fixed, *builtin, "World Record", "Global DB", k_builtin_source);
    return stand_in(fixed, estimate_lap_ms(fixed.car_model, fixed.track_length_m), "AI Calculation",
                    std::string(today), k_estimate_source);
}

void bring_reference_up_to_date(HeldReference& held, const RecordsStore& store, const Fixed& fixed) {
    std::string key = record_key(fixed.car_model, fixed.track, fixed.track_config);
    if (held.reference && key == held.key) return;
    held.reference = choose_reference(store, fixed, today_date_text());
    held.key = std::move(key);
}

std::string track_text(std::string_view track_name, std::string_view track_config) {
    if (track_config.empty()) return std::string(track_name);
    return fmt::format("{} · {}", track_name, track_config);
}

bool is_estimate_source(std::string_view source) { return source.find("Est") != std::string_view::npos; }

std::string estimate_note(const TrackRecord& reference, const Fixed& fixed) {
    constexpr std::string_view k_target = "It is a target, not a lap that happened — the first real one you set "
                                          "replaces it.";
    const bool ours = reference.source == k_estimate_source && reference.car_id == fixed.car_model &&
                      reference.time_ms == estimate_lap_ms(fixed.car_model, fixed.track_length_m);
    if (!ours) return fmt::format("Its source calls it an estimate. {}", k_target);
    if (fixed.track_length_m == 0.0f) {
        return fmt::format("A flat {}, because nobody has set a time here yet and the game gives no track length "
                           "to work one out from. {}",
                           widgets::lap_time_text(reference.time_ms), k_target);
    }
    return fmt::format("Guessed, because nobody has set a time here yet: the track's length ({:.0f} m) at {:.0f} km/h, "
                       "a typical average speed for the kind of car the name \"{}\" suggests. {}",
                       fixed.track_length_m, estimate_speed_kmh(fixed.car_model, fixed.track_length_m),
                       fixed.car_model, k_target);
}

std::vector<LapBar> lap_bars(const std::vector<LapTimes>& laps, std::int32_t reference_ms) {
    std::int64_t scale = 0;
    for (const LapTimes& lap : laps)
        if (lap.time_ms > 0) scale = std::max<std::int64_t>(scale, std::int64_t{lap.time_ms} - reference_ms);
    if (scale < 2) scale = 1;
    std::vector<LapBar> rows;
    for (auto it = laps.rbegin(); it != laps.rend() && rows.size() < k_lap_bar_rows; ++it) {
        if (it->time_ms <= 0) continue;
        const std::int64_t gap = std::int64_t{it->time_ms} - reference_ms;
        const float behind = static_cast<float>(std::max<std::int64_t>(gap, 0)) / static_cast<float>(scale);
        LapBar bar;
        bar.number = fmt::format("{:>3}", it->number);
        bar.fraction = 1.0f - std::min(0.95f, behind);
        bar.text = fmt::format("{}  {}", widgets::lap_time_text(it->time_ms), seconds_text(gap));
        bar.tone = gap <= 0 ? Tone::Good : it->valid ? Tone::Accent : Tone::Warning;
        rows.push_back(std::move(bar));
    }
    return rows;
}

std::optional<std::int32_t> best_valid_lap(const std::vector<LapTimes>& laps) {
    std::optional<std::int32_t> best;
    for (const LapTimes& lap : laps)
        if (lap.valid && lap.time_ms > 0 && (!best || lap.time_ms < *best)) best = lap.time_ms;
    return best;
}

TodayFigures today_figures(const std::vector<LapTimes>& laps, std::int32_t best_ms,
                           const std::optional<TrackRecord>& reference, std::string_view car_model) {
    TodayFigures f;
    f.laps = fmt::format("{}", laps.size());
    if (reference) {
        const std::int64_t diff = std::int64_t{best_ms} - reference->time_ms;
        f.to_reference = seconds_text(diff);
        f.to_reference_tone = diff <= 0 ? Tone::Good : Tone::Warning;
    }
    f.car_class = std::string(car_class_name(car_class_of(car_model)));
    return f;
}

std::vector<ShownFigure> shown_figures(const std::vector<LapTimes>& laps) {
    std::vector<std::int32_t> clean;
    std::array<std::optional<std::int32_t>, 3> sector_best;
    for (const LapTimes& lap : laps) {
        if (!lap.valid || lap.time_ms < 1) continue;
        clean.push_back(lap.time_ms);
        for (std::size_t s = 0; s < 3; ++s)
            if (lap.sectors[s] >= 1 && (!sector_best[s] || lap.sectors[s] < *sector_best[s]))
                sector_best[s] = lap.sectors[s];
    }
    if (clean.size() < 2) return {};
    std::sort(clean.begin(), clean.end());
    const std::int32_t best = clean.front();
    std::vector<ShownFigure> out;
    const bool all_timed = sector_best[0] && sector_best[1] && sector_best[2];
    if (all_timed) {
        const std::int64_t sum = std::int64_t{*sector_best[0]} + *sector_best[1] + *sector_best[2];
        out.push_back({"THEORETICAL BEST", widgets::lap_time_text(saturate_i32(sum)), Tone::Good});
        const double in_reach = static_cast<double>(best - sum) / 1000.0;
        if (in_reach < 0.005)
            out.push_back({"ALREADY IN REACH", "nothing — your best lap holds every best sector", Tone::Good});
        else
            out.push_back({"ALREADY IN REACH", fmt::format("-{:.3f} s", in_reach), Tone::Accent});
    } else {
        out.push_back({"THEORETICAL BEST", "a sector is still untimed", Tone::Weak});
    }
    const std::int32_t middle = clean[clean.size() / 2];
    const double spread = static_cast<double>(std::int64_t{middle} - best) / 1000.0;
    const Tone spread_tone = spread < 0.5 ? Tone::Good : spread < 1.5 ? Tone::Warning : Tone::Alarm;
    out.push_back({"HALF YOUR LAPS INSIDE", fmt::format("+{:.3f} s of your best", spread), spread_tone});
    out.push_back({"CLEAN LAPS", fmt::format("{} of {}", clean.size(), laps.size()), Tone::Text});
    return out;
}

}  // namespace korvane
