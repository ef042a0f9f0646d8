#pragma once

// Whether a symptom that every lap counts belongs to the car (there every lap while the pace
// moves about), to the driving (it comes and goes with the laps) or could be either, worked
// out from the session's laps without a window.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/lap.h"
#include "ui/tone.h"

namespace korvane {

enum class AttributionVerdict { TheCar, TheDriving, CouldBeEither };

struct Attribution {
    std::string_view symptom;  // "understeer", "oversteer", "lockups", "over-rotation"
    std::string sentence;
    AttributionVerdict verdict = AttributionVerdict::CouldBeEither;
    float mean_per_lap = 0.0f;
    std::size_t laps = 0;
};

inline constexpr std::size_t k_laps_to_attribute = 4;

std::string_view verdict_word(AttributionVerdict verdict);
Tone verdict_tone(AttributionVerdict verdict);

// The valid timed laps' times spread by more than 0.1 % of their mean (population deviation).
bool lap_times_moved(std::span<const SharedLap> laps);

// The symptoms of at least 2 a lap, most frequent first (equal means in symptom order).
std::vector<Attribution> attribute_symptoms(std::span<const SharedLap> laps);

// "no lap has finished yet — it takes 4 to tell the car from the driving."
std::string no_laps_to_attribute();
inline constexpr std::string_view k_nothing_to_attribute = "nothing happened often enough to be worth attributing";

}  // namespace korvane
