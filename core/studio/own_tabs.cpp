#include "studio/own_tabs.h"

#include <fmt/format.h>

#include <array>

#include "base/text.h"
#include "kvl/unicode.h"

namespace korvane::studio {
namespace {

constexpr std::string_view telemetry_now =
    "columns 2\n"
    "\n"
    "panel WHAT THE CAR IS DOING\n"
    "Speed (km/h) = speed\n"
    "Revs (rpm) = rpm\n"
    "Gear = gear\n"
    "Brake bias (%) = brake_bias\n"
    "\n"
    "panel LOAD ON EACH CORNER\n"
    "Front left (N) = load_fl\n"
    "Front right (N) = load_fr\n"
    "Rear left (N) = load_rl\n"
    "Rear right (N) = load_rr\n"
    "\n"
    "panel HOW MUCH IS BEING ASKED\n"
    "Combined g (g) = hypot(lat_g, lon_g)\n"
    "Cornering (g) = lat_g\n"
    "Braking and driving (g) = lon_g\n"
    "Slip (%) 0..100 = clamp(slip * 100, 0, 100)\n"
    "\n"
    "panel CONDITIONS\n"
    "Air (°C) = air_temp\n"
    "Road (°C) = road_temp\n"
    "Fuel (L) = fuel\n";

constexpr std::string_view telemetry_over_the_lap =
    "columns 1\n"
    "\n"
    "panel SPEED AND REVS\n"
    "~ Speed (km/h) = speed\n"
    "~ Revs (rpm) = rpm\n"
    "\n"
    "panel PEDALS\n"
    "~ Throttle (%) = throttle * 100\n"
    "~ Brake (%) = brake * 100\n"
    "\n"
    "panel GRIP\n"
    "~ Lateral g (g) = lat_g\n"
    "~ Slip = slip\n";

constexpr std::string_view dashboard =
    "columns 2\n"
    "\n"
    "panel THE CAR\n"
    "Speed (km/h) = speed\n"
    "Gear = gear\n"
    "Revs (rpm) = rpm\n"
    "Of the range (%) 0..100 = rpm / 8000 * 100\n"
    "\n"
    "panel WHAT YOU ARE DOING\n"
    "Throttle (%) 0..100 = throttle * 100\n"
    "Brake (%) 0..100 = brake * 100\n"
    "Combined g (g) = hypot(lat_g, lon_g)\n"
    "Brake bias (%) = brake_bias\n"
    "\n"
    "panel TYRES\n"
    "Front left (°C) = tyre_temp_fl\n"
    "Front right (°C) = tyre_temp_fr\n"
    "Rear left (°C) = tyre_temp_rl\n"
    "Rear right (°C) = tyre_temp_rr\n"
    "\n"
    "panel PRESSURES\n"
    "Front left (psi) = pressure_fl\n"
    "Front right (psi) = pressure_fr\n"
    "Rear left (psi) = pressure_rl\n"
    "Rear right (psi) = pressure_rr\n"
    "\n"
    "panel BRAKES\n"
    "Front left (°C) = brake_temp_fl\n"
    "Front right (°C) = brake_temp_fr\n"
    "Rear left (°C) = brake_temp_rl\n"
    "Rear right (°C) = brake_temp_rr\n"
    "\n"
    "panel THE AIDS\n"
    "Traction control (%) 0..100 = tc * 100\n"
    "Anti-lock (%) 0..100 = abs * 100\n"
    "Force feedback (%) 0..100 = ffb * 100\n"
    "\n"
    "panel CONDITIONS\n"
    "Air (°C) = air_temp\n"
    "Road (°C) = road_temp\n"
    "Fuel (L) = fuel\n";

constexpr std::string_view strategy =
    "panel FUEL\n"
    "In the tank (L) = fuel\n"
    "\"About {fuel / 2.6:0} laps left, at two and a half litres a lap.\"\n"
    "\n"
    "panel THE TRACK\n"
    "Air (°C) = air_temp\n"
    "Road (°C) = road_temp\n"
    "\n"
    "panel TREAD LEFT\n"
    "Front left (%) 0..100 = wear_fl\n"
    "Front right (%) 0..100 = wear_fr\n"
    "Rear left (%) 0..100 = wear_rl\n"
    "Rear right (%) 0..100 = wear_rr\n";

constexpr std::array<OwnTabTemplate, 4> templates = {{
    {"TELEMETRY / NOW",
     "the four-corner tables — load, slip, camber and travel, the tyres and the brakes — which are grids, and a grid "
     "is not something this format has a word for",
     telemetry_now},
    {"TELEMETRY / OVER THE LAP",
     "nothing of what it draws — these are its three panels, in its order, with its channels. Only the heights "
     "differ: the program's stretch to fill the window and these are the format's own",
     telemetry_over_the_lap},
    {"DASHBOARD", "what the engineer has to say, the picture of the car, and the damage — none of which is a reading",
     dashboard},
    {"STRATEGY",
     "the stops themselves — when to come in, and what the tyres will be by then — which the core works out and this "
     "format cannot ask for",
     strategy},
}};

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

std::span<const OwnTabTemplate> own_tab_templates() { return templates; }

const OwnTabTemplate* own_tab_template(std::string_view target) {
    for (const OwnTabTemplate& t : templates) {
        if (equal_ignoring_ascii_case(t.target, target)) return &t;
    }
    return nullptr;
}

std::optional<std::string> stand_in_text(const kvl::UserScreen& screen) {
    if (!screen.replaces) return std::nullopt;
    if (!screen.replaces_sub_tab) return *screen.replaces;
    return fmt::format("{} / {}", *screen.replaces, *screen.replaces_sub_tab);
}

std::string own_tab_lines(std::string_view target) {
    if (const OwnTabTemplate* t = own_tab_template(target)) return fmt::format("\ninstead of {}\n{}", target, t->document);
    const std::size_t slash = target.find('/');
    const std::string_view part = slash == std::string_view::npos ? target : kvl::trim_unicode(target.substr(slash + 1));
    return fmt::format("\ninstead of {}\n\npanel MY {}\n  Speed (km/h) = speed\n", target, ascii_upper(part));
}

std::optional<ReplacementSummary> replacement_summary(const kvl::UserScreen& screen) {
    auto label = stand_in_text(screen);
    if (!label) return std::nullopt;
    ReplacementSummary s{std::move(*label), screen.panels.size(), 0};
    for (const kvl::UserPanel& p : screen.panels) s.things += p.lines.size();
    return s;
}

std::string replacement_counts(const ReplacementSummary& summary) {
    return fmt::format("{} {}, {} {} on them", summary.panels, summary.panels == 1 ? "panel" : "panels", summary.things,
                       summary.things == 1 ? "thing" : "things");
}

std::string give_all_tabs_back(std::string_view text) {
    std::string out;
    const std::vector<std::string> lines = kvl::instead_line_to_screen(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace korvane::studio
