#include "screens/engineer/attribution.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace korvane {
namespace {

constexpr double k_least_mean = 2.0;
constexpr double k_steady_cv = 0.25;
constexpr double k_moved_cv = 0.001;

struct Symptom {
    std::string_view name;
    std::int32_t LapRecord::*count;
};

constexpr std::array<Symptom, 4> k_symptoms{{
    {"understeer", &LapRecord::understeer_count},
    {"oversteer", &LapRecord::oversteer_count},
    {"lockups", &LapRecord::lockup_count},
    {"over-rotation", &LapRecord::scrubbing_incidents},
}};

std::string laps_words(std::size_t n) { return n == 1 ? std::string("one lap") : fmt::format("{} laps", n); }

}  // namespace

std::string_view verdict_word(AttributionVerdict verdict) {
    switch (verdict) {
        case AttributionVerdict::TheCar: return "the car";
        case AttributionVerdict::TheDriving: return "the driving";
        case AttributionVerdict::CouldBeEither: break;
    }
    return "could be either";
}

Tone verdict_tone(AttributionVerdict verdict) {
    switch (verdict) {
        case AttributionVerdict::TheCar: return Tone::Warning;
        case AttributionVerdict::TheDriving: return Tone::Accent;
        case AttributionVerdict::CouldBeEither: break;
    }
    return Tone::Weak;
}

bool lap_times_moved(std::span<const SharedLap> laps) {
    std::vector<double> t;
    for (const SharedLap& lap : laps) {
        if (lap->valid && lap->lap_time_ms > 0) t.push_back(static_cast<float>(lap->lap_time_ms));
    }
    if (t.size() < 2) return false;
    double sum = 0.0;
    for (double v : t) sum += v;
    const double mean = sum / static_cast<double>(t.size());
    double squares = 0.0;
    for (double v : t) squares += (v - mean) * (v - mean);
    const double sd = std::sqrt(squares / static_cast<double>(t.size()));
    return sd / std::max(std::fabs(mean), 1.0) > k_moved_cv;
}

std::vector<Attribution> attribute_symptoms(std::span<const SharedLap> laps) {
    std::vector<Attribution> out;
    if (laps.empty()) return out;
    const bool moved = lap_times_moved(laps);
    const std::size_t n = laps.size();
    const auto nd = static_cast<double>(n);
    for (const Symptom& symptom : k_symptoms) {
        double sum = 0.0;
        double lo = 0.0;
        double hi = 0.0;
        bool first = true;
        for (const SharedLap& lap : laps) {
            const auto x = static_cast<double>((*lap).*symptom.count);
            sum += x;
            lo = first ? x : std::min(lo, x);
            hi = first ? x : std::max(hi, x);
            first = false;
        }
        const double mean = sum / nd;
        if (mean < k_least_mean) continue;
        Attribution a;
        a.symptom = symptom.name;
        a.mean_per_lap = static_cast<float>(mean);
        a.laps = n;
        if (n < k_laps_to_attribute) {
            a.verdict = AttributionVerdict::CouldBeEither;
            a.sentence = fmt::format(
                "{:.0f} a lap over {} — {} laps are what separate the car from the driving, so this is what happened, "
                "not whose it is",
                mean, laps_words(n), k_laps_to_attribute);
            out.push_back(std::move(a));
            continue;
        }
        double squares = 0.0;
        for (const SharedLap& lap : laps) {
            const double d = static_cast<double>((*lap).*symptom.count) - mean;
            squares += d * d;
        }
        const double cv = std::sqrt(squares / nd) / std::fabs(mean);
        if (cv <= k_steady_cv) {
            a.verdict = moved ? AttributionVerdict::TheCar : AttributionVerdict::CouldBeEither;
            a.sentence =
                moved ? fmt::format("{:.0f} a lap on every one of {} laps, while the lap times moved about — it is not "
                                    "following the driving",
                                    mean, n)
                      : fmt::format("{:.0f} a lap on every one of {} laps, but every lap was driven the same way — "
                                    "there is nothing to tell the car from the habit",
                                    mean, n);
        } else {
            a.verdict = moved ? AttributionVerdict::TheDriving : AttributionVerdict::CouldBeEither;
            a.sentence = moved ? fmt::format("between {:.0f} and {:.0f} a lap over {} laps — it comes and goes with the lap",
                                             lo, hi, n)
                               : fmt::format("between {:.0f} and {:.0f} a lap over {} laps, but every lap was driven the "
                                             "same way — the symptom moved and the driving did not, so it is not "
                                             "following it",
                                             lo, hi, n);
        }
        out.push_back(std::move(a));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Attribution& a, const Attribution& b) { return a.mean_per_lap > b.mean_per_lap; });
    return out;
}

std::string no_laps_to_attribute() {
    return fmt::format("no lap has finished yet — it takes {} to tell the car from the driving.", k_laps_to_attribute);
}

}  // namespace korvane
