#pragma once

// What the DASHBOARD shows, worked out from the newest reading without a window: the texts,
// the colour of each as a role, and the meters' fractions. The panels only draw these.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engineer/advice.h"
#include "telemetry/reading.h"
#include "ui/tone.h"

namespace korvane {

// A colour by its role; the drawing resolves it against the look in force.

// A value as shown. A value the game does not report is "—" in weak text.
struct Shown {
    std::string text;
    Tone tone = Tone::Text;

    bool missing() const { return tone == Tone::Weak && text == "—"; }
};

Shown missing_value();

struct GridLine {
    std::string_view caption;
    Shown value;
};

struct MeterFigure {
    std::string_view label;
    float fraction = 0.0f;  // 0..1, or −1..1 for a balance meter
    std::string text;
    Tone tone = Tone::Accent;
};

struct ReadoutFigure {
    std::string_view caption;
    std::string value;
    Tone tone = Tone::Text;
};

// The finding WHAT TO FIX FIRST shows: the highest severity, then the highest score by the
// total order of floats (a positive NaN above every number), the later of equals; null for
// an empty list.
const Advice* pick_top_advice(std::span<const Advice> advice);

// "R" below zero, "N" for neutral, else the gear number.
std::string gear_text(std::int32_t gear);

// A float count of milliseconds cut toward zero, NaN 0, held to the signed 32-bit range.
std::int32_t whole_ms(float ms);

struct CockpitFigures {
    std::array<ReadoutFigure, 3> readouts;  // KM/H, GEAR, RPM
    MeterFigure throttle;
    MeterFigure brake;
    MeterFigure steering;  // a balance meter
};
CockpitFigures cockpit_figures(const Reading& reading);

std::array<GridLine, 6> session_figures(const Reading& reading);
std::array<GridLine, 6> lap_figures(const Reading& reading);

struct AidsFigures {
    std::array<GridLine, 4> settings;
    std::array<MeterFigure, 3> meters;
};
AidsFigures aids_figures(const Reading& reading);

struct ConditionsFigures {
    std::array<GridLine, 3> air;
    std::array<GridLine, 3> wind;
};
ConditionsFigures conditions_figures(const Reading& reading);

struct DamageFigures {
    bool reported = false;  // false: "—" and the note, nothing else
    std::array<MeterFigure, 5> meters;
    Shown wheels_off;
};
DamageFigures damage_figures(const Reading& reading);

inline constexpr std::string_view k_no_damage_note = "this game does not report damage";

}  // namespace korvane
