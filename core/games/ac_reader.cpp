#include "games/ac_reader.h"

#include "games/ac_pages.h"
#include "games/page_bytes.h"
#include "games/page_common.h"

namespace korvane::games {

namespace {

constexpr std::string_view k_versions[] = {"1.7"};

}  // namespace

Reading convert_ac_pages(const PageCopies& pages) {
    Reading r;
    const auto p = pages.physics;
    const auto g = pages.graphics;
    fill_common_physics(p, r.car);
    {
        using namespace ac::physics;
        r.car.wheel_load = page_f32s<4>(p, wheel_load);
        r.car.tyre_wear = page_f32s<4>(p, tyre_wear);
        r.car.tyre_temp_inner_c = page_f32s<4>(p, tyre_temp_i);
        r.car.tyre_temp_middle_c = page_f32s<4>(p, tyre_temp_m);
        r.car.tyre_temp_outer_c = page_f32s<4>(p, tyre_temp_o);
        r.car.camber_rad = page_f32s<4>(p, camber_rad);
        r.car.ride_height_m = page_f32s<2>(p, ride_height);
        r.car.reference_delta_s = page_f32(p, performance_meter);
    }
    {
        using namespace ac::graphics;
        Session& s = r.session;
        fill_common_graphics(g, s);
        s.total_laps = page_i32(g, number_of_laps);
        s.car_position_m = page_f32s<3>(g, car_coordinates);
        s.surface_grip = page_f32(g, surface_grip);
        s.wind_speed_kmh = page_f32(g, wind_speed);
        s.wind_direction_deg = page_f32(g, wind_direction);
        s.in_pit_lane = page_i32(g, is_in_pit_lane) != 0;
        s.lap_is_valid = true;  // the game does not say
    }
    r.fixed = fixed_from_static(pages.statics);
    r.capabilities = assetto_corsa_capabilities();
    return r;
}

const PageLayout& ac_layout() {
    static const PageLayout layout{"Assetto Corsa", ac::k_physics_size, ac::k_graphics_size,
                                   ac::k_static_size, k_versions, &convert_ac_pages};
    return layout;
}

std::unique_ptr<GameReader> make_ac_reader(const std::filesystem::path& folder) {
    return std::make_unique<SharedPagesReader>(ac_layout(), folder);
}

}  // namespace korvane::games
