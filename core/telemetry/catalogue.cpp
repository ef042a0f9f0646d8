#include "telemetry/catalogue.h"

#include "telemetry/reading.h"

#include <array>

namespace korvane {

namespace {

// Wheel lines FL, FR, RL, RR, the same colours on every per-wheel plot.
constexpr std::array<std::uint32_t, 4> k_wheel_colours{0x4FC3F7FF, 0xFF8A65FF, 0x81C784FF, 0xBA68C8FF};
constexpr std::array<const char*, 4> k_wheel_names{"FL", "FR", "RL", "RR"};
constexpr std::uint32_t k_first_colour = 0x4FC3F7FF;
constexpr std::uint32_t k_second_colour = 0xFF8A65FF;

template <std::array<float, 4> Detail::*Member, std::size_t Wheel>
float wheel_value(const TelemetryPoint& p) {
    return (p.detail.*Member)[Wheel];
}

template <std::array<float, 4> Detail::*Member>
std::vector<ChannelSeries> wheel_series(const char* unit, Better better) {
    using Reader = float (*)(const TelemetryPoint&);
    const std::array<Reader, 4> readers{&wheel_value<Member, 0>, &wheel_value<Member, 1>,
                                        &wheel_value<Member, 2>, &wheel_value<Member, 3>};
    std::vector<ChannelSeries> series;
    for (std::size_t w = 0; w < 4; ++w) series.push_back({k_wheel_names[w], unit, readers[w], k_wheel_colours[w], better});
    return series;
}

template <std::array<float, 4> Detail::*Member>
float four_wheel_mean(const TelemetryPoint& p) {
    const auto& v = p.detail.*Member;
    return (v[0] + v[1] + v[2] + v[3]) / 4.0f;
}

// The game reports the right-hand wheels' camber with the opposite sign; turned round so
// both sides read alike (as the engineer's camber rule does).
float camber_mean(const TelemetryPoint& p) {
    const auto& c = p.detail.camber_rad;
    return (camber_leaning_in(c, 0) + camber_leaning_in(c, 1) + camber_leaning_in(c, 2) + camber_leaning_in(c, 3)) / 4.0f;
}

ChannelEntry entry(const char* group, const char* title, double bottom, double top,
                   std::vector<ChannelSeries> series) {
    return {std::move(series), group, title, bottom, top};
}

}  // namespace

std::vector<ChannelEntry> build_channel_catalogue() {
    using B = Better;
    using P = const TelemetryPoint&;
    std::vector<ChannelEntry> c;
    c.push_back(entry("TYRES", "CORE TEMPERATURE", 0, 140, wheel_series<&Detail::tyre_core_temp_c>(" °C", B::Neutral)));
    c.push_back(entry("TYRES", "TREAD — INNER", 0, 140, wheel_series<&Detail::tyre_temp_inner_c>(" °C", B::Neutral)));
    c.push_back(entry("TYRES", "TREAD — MIDDLE", 0, 140, wheel_series<&Detail::tyre_temp_middle_c>(" °C", B::Neutral)));
    c.push_back(entry("TYRES", "TREAD — OUTER", 0, 140, wheel_series<&Detail::tyre_temp_outer_c>(" °C", B::Neutral)));
    c.push_back(entry("TYRES", "PRESSURE", 20, 34, wheel_series<&Detail::tyre_pressure_psi>(" psi", B::Neutral)));
    c.push_back(entry("TYRES", "TREAD LEFT", 0, 100, wheel_series<&Detail::tyre_wear>(" %", B::HigherIsBetter)));
    c.push_back(entry("TYRES", "SLIP", 0, 1, wheel_series<&Detail::wheel_slip>("", B::LowerIsBetter)));
    c.push_back(entry("BRAKES", "TEMPERATURE", 0, 900, wheel_series<&Detail::brake_temp_c>(" °C", B::Neutral)));
    c.push_back(entry("BRAKES", "PAD LEFT", 0, 32, wheel_series<&Detail::brake_pad_mm>(" mm", B::HigherIsBetter)));
    c.push_back(entry("SUSPENSION", "TRAVEL", 0, 0.12,
                      {{"Average", " m", &four_wheel_mean<&Detail::suspension_travel>, k_first_colour, B::Neutral}}));
    c.push_back(entry("SUSPENSION", "LOAD", 0, 9000,
                      {{"Average", " N", &four_wheel_mean<&Detail::wheel_load>, k_first_colour, B::Neutral}}));
    c.push_back(entry("SUSPENSION", "CAMBER", -0.12, 0.02,
                      {{"Average", " rad", &camber_mean, k_first_colour, B::Neutral}}));
    c.push_back(entry("SUSPENSION", "RIDE HEIGHT", 0, 0.15,
                      {{"Front", " m", [](P p) { return p.detail.ride_height_m[0]; }, k_first_colour, B::Neutral},
                       {"Rear", " m", [](P p) { return p.detail.ride_height_m[1]; }, k_second_colour, B::Neutral}}));
    // Pedals are stored 0..1 and plotted in percent.
    c.push_back(entry("DRIVER", "PEDALS", 0, 100,
                      {{"Throttle", " %", [](P p) { return p.gas * 100.0f; }, k_throttle_colour, B::Neutral},
                       {"Brake", " %", [](P p) { return p.brake * 100.0f; }, k_brake_colour, B::Neutral},
                       {"Clutch", " %", [](P p) { return p.detail.clutch * 100.0f; }, k_first_colour, B::Neutral}}));
    c.push_back(entry("DRIVER", "STEERING", -1, 1, {{"Steering", "", [](P p) { return p.steer; }, k_first_colour, B::Neutral}}));
    c.push_back(entry("CAR", "SPEED", 0, 320, {{"Speed", " km/h", [](P p) { return p.speed; }, k_first_colour, B::HigherIsBetter}}));
    c.push_back(entry("CAR", "REVS", 0, 10000,
                      {{"Revs", " rpm", [](P p) { return static_cast<float>(p.rpms); }, k_first_colour, B::Neutral}}));
    c.push_back(entry("CAR", "GEAR", 0, 8, {{"Gear", "", [](P p) { return static_cast<float>(p.gear); }, k_first_colour, B::Neutral}}));
    c.push_back(entry("CAR", "FUEL", 0, 120, {{"Fuel", " L", [](P p) { return p.detail.fuel; }, k_first_colour, B::Neutral}}));
    c.push_back(entry("CAR", "BRAKE BIAS", 40, 70,
                      {{"Front", " %", [](P p) { return p.detail.brake_bias; }, k_first_colour, B::Neutral}}));
    // Activity and force are stored as fractions and plotted in percent.
    c.push_back(entry("ELECTRONICS", "TRACTION CONTROL", 0, 100,
                      {{"TC", " %", [](P p) { return p.detail.tc * 100.0f; }, k_first_colour, B::LowerIsBetter}}));
    c.push_back(entry("ELECTRONICS", "ABS", 0, 100,
                      {{"ABS", " %", [](P p) { return p.detail.abs * 100.0f; }, k_first_colour, B::LowerIsBetter}}));
    c.push_back(entry("ELECTRONICS", "FORCE FEEDBACK", 0, 120,
                      {{"Force", " %", [](P p) { return p.detail.ffb * 100.0f; }, k_first_colour, B::Neutral}}));
    c.push_back(entry("FORCES", "LATERAL AND LONGITUDINAL", -3, 3,
                      {{"Lateral", " g", [](P p) { return p.lat_g; }, k_first_colour, B::Neutral},
                       {"Longitudinal", " g", [](P p) { return p.lon_g; }, k_second_colour, B::Neutral}}));
    c.push_back(entry("FORCES", "VERTICAL", -1, 3,
                      {{"Vertical", " g", [](P p) { return p.detail.vertical_g; }, k_first_colour, B::Neutral}}));
    c.push_back(entry("CONDITIONS", "AIR AND ROAD", 0, 60,
                      {{"Air", " °C", [](P p) { return p.detail.air_temp_c; }, k_first_colour, B::Neutral},
                       {"Road", " °C", [](P p) { return p.detail.road_temp_c; }, k_second_colour, B::Neutral}}));
    return c;
}

const std::vector<ChannelEntry>& channel_catalogue() {
    static const std::vector<ChannelEntry> catalogue = build_channel_catalogue();
    return catalogue;
}

std::vector<std::size_t> find_channel_preset() {
    std::vector<std::size_t> picked;
    const auto& catalogue = channel_catalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].title == "SPEED" || catalogue[i].title == "PEDALS") picked.push_back(i);
    }
    return picked;
}

}  // namespace korvane
