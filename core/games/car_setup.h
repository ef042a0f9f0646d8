#pragma once

// One setup of one car: the values the simulator keeps in a setup file, with the
// setup's name, where it came from and who made it. Read from the simulator's
// setup files and from the setup cloud's JSON; written back as setup-file text.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/record_fields.h"

namespace korvane {

struct CarSetup {
    std::string name;
    std::string source;  // the track folder's name, "Generic", "Downloaded", or what the cloud says
    std::string author;
    std::string credits;
    std::string notes;
    std::string car_id;

    // The simulator's own stored values, carried unchanged.
    std::uint32_t fuel = 0;            // litres
    std::uint32_t brake_bias = 0;      // percent at the front
    std::uint32_t engine_limiter = 0;  // rpm
    std::uint32_t pressure_lf = 0, pressure_rf = 0, pressure_lr = 0, pressure_rr = 0;
    std::uint32_t wing_1 = 0, wing_2 = 0;
    std::int32_t camber_lf = 0, camber_rf = 0, camber_lr = 0, camber_rr = 0;
    std::int32_t toe_lf = 0, toe_rf = 0, toe_lr = 0, toe_rr = 0;
    std::uint32_t spring_lf = 0, spring_rf = 0, spring_lr = 0, spring_rr = 0;
    std::int32_t rod_length_lf = 0, rod_length_rf = 0, rod_length_lr = 0, rod_length_rr = 0;
    std::uint32_t arb_front = 0, arb_rear = 0;
    std::uint32_t damp_bump_lf = 0, damp_rebound_lf = 0, damp_bump_rf = 0, damp_rebound_rf = 0;
    std::uint32_t damp_bump_lr = 0, damp_rebound_lr = 0, damp_bump_rr = 0, damp_rebound_rr = 0;
    std::uint32_t diff_power = 0;
    std::uint32_t diff_coast = 0;
    std::uint32_t final_ratio = 0;
    std::vector<std::uint32_t> gears;  // the first entry is gear 2's

    // Never in JSON.
    std::filesystem::path path;  // the setup file it was read from
    bool from_cloud = false;     // set only by the setup cloud's fetch

    bool operator==(const CarSetup&) const = default;
};

template <>
struct RecordFields<CarSetup> {
    static constexpr bool is_record = true;
    static constexpr std::string_view required_members[] = {"name", "source"};
    template <class S, class V>
    static void visit(S& s, V&& v) {
        v("name", s.name);
        v("source", s.source);
        v("author", s.author);
        v("credits", s.credits);
        v("notes", s.notes);
        v("car_id", s.car_id);
        v("fuel", s.fuel);
        v("brake_bias", s.brake_bias);
        v("engine_limiter", s.engine_limiter);
        v("pressure_lf", s.pressure_lf);
        v("pressure_rf", s.pressure_rf);
        v("pressure_lr", s.pressure_lr);
        v("pressure_rr", s.pressure_rr);
        v("wing_1", s.wing_1);
        v("wing_2", s.wing_2);
        v("camber_lf", s.camber_lf);
        v("camber_rf", s.camber_rf);
        v("camber_lr", s.camber_lr);
        v("camber_rr", s.camber_rr);
        v("toe_lf", s.toe_lf);
        v("toe_rf", s.toe_rf);
        v("toe_lr", s.toe_lr);
        v("toe_rr", s.toe_rr);
        v("spring_lf", s.spring_lf);
        v("spring_rf", s.spring_rf);
        v("spring_lr", s.spring_lr);
        v("spring_rr", s.spring_rr);
        v("rod_length_lf", s.rod_length_lf);
        v("rod_length_rf", s.rod_length_rf);
        v("rod_length_lr", s.rod_length_lr);
        v("rod_length_rr", s.rod_length_rr);
        v("arb_front", s.arb_front);
        v("arb_rear", s.arb_rear);
        v("damp_bump_lf", s.damp_bump_lf);
        v("damp_rebound_lf", s.damp_rebound_lf);
        v("damp_bump_rf", s.damp_bump_rf);
        v("damp_rebound_rf", s.damp_rebound_rf);
        v("damp_bump_lr", s.damp_bump_lr);
        v("damp_rebound_lr", s.damp_rebound_lr);
        v("damp_bump_rr", s.damp_bump_rr);
        v("damp_rebound_rr", s.damp_rebound_rr);
        v("diff_power", s.diff_power);
        v("diff_coast", s.diff_coast);
        v("final_ratio", s.final_ratio);
        v("gears", s.gears);
    }
};

// A deep copy of every field, the path and the cloud flag included.
CarSetup clone_car_setup(const CarSetup& setup);

// One setup from a text holding one JSON object: keys in any order, "name" and
// "source" required, unknown keys skipped, a repeated key or a value of the wrong
// type or range refused with the reader's error.
std::expected<CarSetup, std::string> car_setup_from_json(std::string_view text);

// A JSON array of setup objects, in order; one bad element refuses the whole text.
std::expected<std::vector<CarSetup>, std::string> car_setups_from_json(std::string_view text);

}  // namespace korvane
