#include "engineer/debrief.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engineer/engineer_text.h"
#include "engineer/pass_context.h"
#include "engineer/temperature_windows.h"
#include "engineer/tyre_pressure.h"
#include "engineer/units.h"
#include "engineer/wheels.h"
#include "telemetry/car_class.h"

namespace korvane {

namespace {

constexpr float k_camber_hot_inner_c = 12.0f;
constexpr float k_camber_upright_c = 4.0f;
constexpr float k_lowest_ride_mm = 15.0f;
constexpr std::int32_t k_least_events = 3;
constexpr float k_coasting_percent = 15.0f;

// What one debrief works with: the lap, the settings and the lap's weight.
struct Debrief {
    const LapRecord& lap;
    const AppConfig& config;
    std::uint32_t weight;
    std::vector<Advice> findings;

    Language language() const { return config.language; }
    std::string text(std::string_view key) const { return engineer_text(key, config.language); }
    std::string temperature(float celsius) const {
        return temperature_text(celsius, config.temp_unit);
    }
    std::string pressure(float psi) const { return pressure_text(psi, config.pressure_unit); }

    // Every debrief finding carries an explanation; corner findings also carry their
    // readings, each standing for the lap's samples.
    void add(std::string_view category, std::string_view topic, std::string headline,
             std::string_view action, Severity severity, std::string_view why,
             std::string what_it_did, std::string_view check_next, std::vector<float> readings = {},
             bool corner = false) {
        Advice advice;
        advice.category = text(category);
        advice.topic = text(topic);
        advice.headline = std::move(headline);
        advice.action = text(action);
        AdviceDetail detail;
        detail.why = text(why);
        detail.what_it_did = std::move(what_it_did);
        detail.check_next = text(check_next);
        detail.readings = std::move(readings);
        detail.reading_weight = corner ? weight : 0;
        advice.detail = std::move(detail);
        advice.score = 0.9f;
        advice.severity = severity;
        findings.push_back(std::move(advice));
    }
};

std::vector<float> values_of(const std::array<float, 4>& values, const WheelList& wheels) {
    std::vector<float> out;
    out.reserve(wheels.size());
    for (int wheel : wheels) out.push_back(values[wheel]);
    return out;
}

// The live rule's windows and targets, judged on the lap's averages (the window around the
// target the text names, grip allowance included); a wheel whose tyre
// averaged below its temperature window is left out, as the live rule leaves it out.
void pressure_findings(Debrief& d, const WheelTargets& targets, float warm_from) {
    const AlertsConfig& alerts = d.config.alerts;
    const auto& pressures = d.lap.avg_wheels_pressure;
    WheelList over;
    WheelList under;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const float psi = pressures[wheel];
        if (!(psi > 0.0f) || !warm_enough_for_pressure(d.lap.avg_tyre_temp[wheel], warm_from)) continue;
        // The window stands around the target the wheel is judged by.
        const auto [low, high] = pressure_window(targets[wheel], alerts);
        if (psi > high) {
            over.push(wheel);
        } else if (psi < low) {
            under.push(wheel);
        }
    }
    for (const bool high : {true, false}) {
        const WheelList& wheels = high ? over : under;
        if (wheels.empty()) continue;
        const std::string group = name_tyre_group(wheels, d.language());
        const std::string value = d.pressure(mean_of(pressures, wheels));
        const std::string against =
            " (" + pressure_target_words(targets, wheels, d.config.pressure_unit, d.language()) + ")";
        d.add("Tyres", "Pressure",
              group + " " + d.text(high ? "over" : "under") + " " + value + against,
              high ? "Take pressure out" : "Put pressure in", Severity::Warn,
              high ? "the tyre is running hotter than the cold setting allowed for, and pressure "
                     "follows temperature"
                   : "the tyre never reached the temperature the cold setting was chosen for",
              group + " " + value + against,
              "the same corners' hot pressure on the next run, after changing the cold setting by "
              "the difference",
              values_of(pressures, wheels), true);
    }
}

void temperature_findings(Debrief& d, std::pair<float, float> window) {
    const auto& temps = d.lap.avg_tyre_temp;
    const auto [low, high] = window;
    WheelList hot;
    WheelList cold;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const float t = temps[wheel];
        if (!(t > 0.0f)) continue;
        if (t > high) {
            hot.push(wheel);
        } else if (t < low) {
            cold.push(wheel);
        }
    }
    for (const bool too_hot : {true, false}) {
        const WheelList& wheels = too_hot ? hot : cold;
        if (wheels.empty()) continue;
        const std::string window_text =
            " (" + d.text("window") + " " + d.temperature(low) + "–" + d.temperature(high) + ")";
        const std::string group = name_tyre_group(wheels, d.language());
        const std::string value = d.temperature(mean_of(temps, wheels));
        d.add("Tyres", "Temperature",
              group + " " + d.text(too_hot ? "over temperature" : "cold") + " " + value,
              too_hot ? "Less pressure / ease off" : "More pressure / work them harder",
              too_hot ? Severity::Warn : Severity::Info,
              too_hot ? "more energy is going into the tyre each lap than it can shed"
                      : "the tyre is not being asked for enough to reach its working range",
              group + " " + value + window_text,
              "whether those corners come back inside the window on the next full lap",
              values_of(temps, wheels), true);
    }
}

void camber_finding(Debrief& d, int first_wheel, std::string_view axle_key) {
    std::vector<float> spreads;
    for (int wheel = first_wheel; wheel < first_wheel + 2; ++wheel) {
        const float inner = d.lap.avg_tyre_temp_i[wheel];
        const float outer = d.lap.avg_tyre_temp_o[wheel];
        if (inner > 0.0f && outer > 0.0f) spreads.push_back(inner - outer);
    }
    if (spreads.empty()) return;
    float spread = 0.0f;
    for (float s : spreads) spread += s;
    spread /= static_cast<float>(spreads.size());

    const bool inner_hot = spread > k_camber_hot_inner_c;
    if (!inner_hot && !(spread < k_camber_upright_c)) return;
    const std::string axle = d.text(axle_key);
    const std::string spread_text = temperature_difference_text(spread, d.config.temp_unit);
    const std::string_view word = inner_hot       ? "inner edge running hot"
                                  : spread < 0.0f ? "outer edge hotter"
                                                  : "heated too evenly";
    d.add("Suspension", "Camber", axle + ": " + d.text(word) + " (I-O: " + spread_text + ")",
          inner_hot ? "Less negative camber" : "More negative camber",
          inner_hot ? Severity::Warn : Severity::Info,
          inner_hot
              ? "the tyre is leaning far enough that the inner shoulder carries the corner alone"
              : "the tyre is standing too upright, so the outer shoulder takes the load in a "
                "corner",
          axle + " " + d.text("inner minus outer") + " " + spread_text,
          inner_hot
              ? "the inner-minus-outer spread on that axle next run — under 12° is the target"
              : "the inner-minus-outer spread on that axle next run — 4° to 12° is the target",
          std::move(spreads), true);
}

void brake_finding(Debrief& d, std::optional<CarClass> car_class) {
    const std::array<float, 4> ceiling = choose_temperature_windows(d.config.alerts, car_class).brake_reference;
    const auto& peaks = d.lap.max_brake_temp;
    WheelList wheels;
    for (int wheel = 0; wheel < 4; ++wheel) {
        if (peaks[wheel] > ceiling[wheel]) wheels.push(wheel);
    }
    if (wheels.empty()) return;
    const std::string group = name_tyre_group(wheels, d.language());
    const std::string peak = d.temperature(highest_of(peaks, wheels));
    d.add("Brakes", "Temperature", group + " " + d.text("overheating") + " " + peak,
          "Open the brake ducts", Severity::Crit,
          "the brakes are putting more heat in per lap than the ducting takes out",
          group + " " + d.text("peaked at") + " " + peak,
          "the peak on those corners next run — it should fall, and the pedal should stop going "
          "long",
          values_of(peaks, wheels), true);
}

void ride_height_finding(Debrief& d) {
    const float front = d.lap.avg_ride_height[0] * 1000.0f;
    const float rear = d.lap.avg_ride_height[1] * 1000.0f;
    const auto low = [](float mm) { return mm > 0.0f && mm < k_lowest_ride_mm; };
    if (!low(front) && !low(rear)) return;
    const float lowest = !(front > 0.0f) ? rear : !(rear > 0.0f) ? front : std::min(front, rear);
    const std::string mm = fmt::format("{:.0f}", lowest);
    d.add("Aero", "Ride height", d.text("Bottoming out") + " (" + mm + " mm)",
          "Raise the ride height / stiffer springs", Severity::Warn,
          "the floor is reaching the road under load, and a floor on the road makes no downforce",
          d.text("lowest average height") + " " + mm + " mm",
          "whether the height stays above 15 mm through the fastest compression next run");
}

void balance_finding(Debrief& d) {
    const std::int32_t over = d.lap.oversteer_count;
    const std::int32_t under = d.lap.understeer_count;
    const bool oversteer = over >= k_least_events && over > under;
    if (!oversteer && !(under >= k_least_events && under > over)) return;
    const std::string_view name = oversteer ? "Oversteer" : "Understeer";
    const std::string count = fmt::format("{}x", oversteer ? over : under);
    const std::string other = fmt::format("{}x", oversteer ? under : over);
    const std::string headline = d.text(name) + ": " + count;
    d.add("Balance", name, headline,
          oversteer ? "Softer rear ARB / more rear wing" : "Softer front ARB / more front wing",
          Severity::Info,
          oversteer ? "the rear axle is running out of grip before the front"
                    : "the front axle is running out of grip before the rear",
          headline + ", " + d.text(oversteer ? "against understeer" : "against oversteer") + " " +
              other,
          "whether the two counts move towards each other on the next lap");
}

void driving_findings(Debrief& d) {
    const LapRecord& lap = d.lap;
    if (lap.lockup_count >= k_least_events) {
        const std::string headline = d.text("Lockups") + ": " + fmt::format("{}", lap.lockup_count);
        d.add("Driving", "Braking", headline, "Ease onto the pedal / more ABS", Severity::Info,
              "the front tyres are being asked to stop the car faster than they can hold", headline,
              "the lockup count on the next lap — it is the cheapest tenth on the table");
    }
    if (lap.scrubbing_incidents >= k_least_events) {
        const std::string name = d.text("Over-rotation");
        const std::string count = fmt::format("{}x", lap.scrubbing_incidents);
        const std::string worst = fmt::format("{:.0f}°", lap.max_steering_over_rotation);
        d.add("Driving", "Steering", name + ": " + count + ", " + worst,
              "Less steering — the tyres are scrubbing", Severity::Info,
              "more lock is being applied than the front tyres can turn into direction",
              name + ": " + count + ", " + d.text("worst") + " " + worst,
              "the count next lap, and whether the front tyres come back down in temperature");
    }
    if (lap.coasting_percent > k_coasting_percent) {
        const std::string share = fmt::format("{:.0f}%", lap.coasting_percent);
        d.add("Driving", "Pedals", d.text("Coasting") + " " + share,
              "Get back on the throttle sooner", Severity::Info,
              "there is time on the lap where the car is neither slowing nor accelerating",
              d.text("of the lap coasting") + " " + share,
              "the coasting figure next lap — under 10% is where it should sit");
    }
}

// At most a dozen findings: an insertion sort, stable, worst severity first.
void sort_by_severity(std::vector<Advice>& findings) {
    for (std::size_t i = 1; i < findings.size(); ++i) {
        for (std::size_t j = i; j > 0 && findings[j - 1].severity < findings[j].severity; --j)
            std::swap(findings[j - 1], findings[j]);
    }
}

}  // namespace

std::vector<Advice> build_debrief(const LapRecord& lap, const AppConfig& config,
                                  const std::optional<WheelTargets>& targets) {
    const std::optional<CarClass> car_class = car_class_of(lap.car_model);
    const TemperatureWindows windows = choose_temperature_windows(config.alerts, car_class);
    const std::pair<float, float> window{windows.tyre_low, windows.tyre_high};
    const std::size_t samples = lap.telemetry_trace.size();
    const auto weight = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(samples, 1, std::numeric_limits<std::uint32_t>::max()));

    Debrief d{lap, config, weight, {}};
    pressure_findings(d, targets ? *targets : wheel_pressure_targets(config, std::nullopt, car_class, 0.0f),
                      windows.tyre_low);
    temperature_findings(d, window);
    camber_finding(d, 0, "Front");
    camber_finding(d, 2, "Rear");
    brake_finding(d, car_class);
    ride_height_finding(d);
    balance_finding(d);
    driving_findings(d);
    sort_by_severity(d.findings);
    return std::move(d.findings);
}

}  // namespace korvane
