#include "games/acc_reader.h"

#include <cmath>
#include <numbers>

#include "games/ac_pages.h"
#include "games/acc_pages.h"
#include "games/page_bytes.h"
#include "games/page_common.h"

namespace korvane::games {

namespace {

// ACC has published layout versions 1.8 and 1.9 so far; both keep the fields we read.
constexpr std::string_view k_versions[] = {"1.8", "1.9"};

constexpr float k_kmh_per_ms = 3.6F;
constexpr float k_deg_per_rad = 180.0F / std::numbers::pi_v<float>;

// The player's row of the per-car position table, when the game lists it.
std::array<float, 3> player_position(std::span<const std::byte> g) {
    using namespace acc::graphics;
    const std::int32_t listed = page_i32(g, active_cars);
    const std::int32_t player = page_i32(g, player_car_id);
    const std::size_t rows = listed <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(listed), acc::k_max_cars);
    for (std::size_t i = 0; i < rows; ++i) {
        if (page_i32(g, car_id + i * 4) == player) {
            return page_f32s<3>(g, car_coordinates + i * 12);
        }
    }
    return {};
}

}  // namespace

Reading convert_acc_pages(const PageCopies& pages) {
    Reading r;
    const auto p = pages.physics;
    const auto g = pages.graphics;
    // Tread edge temperatures, tyre wear, camber, wheel load and ride height sit in
    // the page but ACC does not fill them: they stay 0.
    fill_common_physics(p, r.car);
    r.car.brake_pad_mm = page_f32s<4>(p, acc::physics::pad_life);
    r.car.brake_disc_mm = page_f32s<4>(p, acc::physics::disc_life);
    // In ACC the physics page's tc and abs say how hard the aid is working.
    r.car.tc_in_action = r.car.tc;
    r.car.abs_in_action = r.car.abs;
    r.car.tc_level = page_i32(g, acc::graphics::tc_level);
    r.car.abs_level = page_i32(g, acc::graphics::abs_level);
    r.car.reference_delta_s = static_cast<float>(page_i32(g, acc::graphics::i_delta_lap_time)) / 1000.0F;
    // ACC numbers its laps in numberOfLaps too; it has no count of laps to run.
    fill_common_graphics(g, r.session);
    {
        using namespace acc::graphics;
        Session& s = r.session;
        s.car_position_m = player_position(g);
        s.in_pit_lane = page_i32(g, is_in_pit_lane) != 0;
        s.surface_grip = page_f32(g, surface_grip);
        s.wind_speed_kmh = page_f32(g, wind_speed) * k_kmh_per_ms;
        s.wind_direction_deg = page_f32(g, wind_direction) * k_deg_per_rad;
        s.fuel_per_lap = page_f32(g, fuel_per_lap);
        s.tc_cut = page_i32(g, tc_cut);
        s.engine_map = page_i32(g, engine_map);
        s.lap_is_valid = page_i32(g, is_valid_lap) != 0;
    }
    r.fixed = fixed_from_static(pages.statics);
    // ACC's layout fields and spline length are marked unused.
    r.fixed.track_config.clear();
    r.fixed.track_length_m = 0;
    r.capabilities = competizione_capabilities();
    return r;
}

const PageLayout& acc_layout() {
    static const PageLayout layout{"Assetto Corsa Competizione", acc::k_physics_size, acc::k_graphics_size,
                                   acc::k_static_size, k_versions, &convert_acc_pages};
    return layout;
}

std::unique_ptr<GameReader> make_acc_reader(const std::filesystem::path& folder) {
    return std::make_unique<SharedPagesReader>(acc_layout(), folder);
}

}  // namespace korvane::games
