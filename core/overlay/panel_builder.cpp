#include "overlay/panel_builder.h"

#include <algorithm>
#include <limits>

namespace korvane {

namespace {

std::uint32_t count_u32(std::size_t n) {
    return static_cast<std::uint32_t>(
        std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t blocks_of(const OverlayConfig& overlay) {
    std::uint32_t blocks = 0;
    if (overlay.show_telemetry) blocks |= k_panel_block_telemetry;
    if (overlay.show_engineer) blocks |= k_panel_block_engineer;
    if (overlay.show_session) blocks |= k_panel_block_session;
    if (overlay.show_timing) blocks |= k_panel_block_timing;
    if (overlay.show_fuel) blocks |= k_panel_block_fuel;
    return blocks;
}

void fill_engineer(PanelFrame& frame, std::span<const Advice> advice) {
    frame.set_u32(PanelSlot::advice_count, count_u32(advice.size()));
    const auto shown = std::min(advice.size(), k_panel_message_slots);
    frame.set_u32(PanelSlot::message_count, count_u32(shown));
    for (std::size_t i = 0; i < shown; ++i) {
        frame.set_u32(PanelSlot::message_severity, static_cast<std::uint32_t>(advice[i].severity), i);
        frame.set_text(PanelSlot::message_word, severity_word(advice[i].severity), i);
        frame.set_text(PanelSlot::message_headline, advice[i].headline, i);
    }
}

void fill_telemetry(PanelFrame& frame, const Reading& reading) {
    const Car& car = reading.car;
    frame.set_f32(PanelSlot::speed_kmh, car.speed_kmh);
    frame.set_i32(PanelSlot::rpm, car.rpm);
    frame.set_i32(PanelSlot::max_rpm, reading.fixed.max_rpm);
    frame.set_i32(PanelSlot::gear, car.gear);
    frame.set_f32(PanelSlot::throttle, car.throttle);
    frame.set_f32(PanelSlot::brake, car.brake);
    frame.set_f32(PanelSlot::clutch, car.clutch);
    frame.set_f32(PanelSlot::steer_angle, car.steer_angle);
    for (std::size_t w = 0; w < 4; ++w) {
        frame.set_f32(PanelSlot::tyre_core_temp_c, car.tyre_core_temp_c[w], w);
        frame.set_f32(PanelSlot::tyre_pressure_psi, car.tyre_pressure_psi[w], w);
        frame.set_f32(PanelSlot::tyre_wear, car.tyre_wear[w], w);
        frame.set_f32(PanelSlot::brake_temp_c, car.brake_temp_c[w], w);
    }
    frame.set_i32(PanelSlot::tc_level, car.tc_level);
    frame.set_i32(PanelSlot::abs_level, car.abs_level);
    frame.set_f32(PanelSlot::tc_in_action, car.tc_in_action);
    frame.set_f32(PanelSlot::abs_in_action, car.abs_in_action);
    frame.set_f32(PanelSlot::force_feedback, car.force_feedback);
    frame.set_u32(PanelSlot::pit_limiter, car.pit_limiter ? 1u : 0u);
    frame.set_i32(PanelSlot::tyres_off_track, car.tyres_off_track);
}

void fill_session(PanelFrame& frame, const Reading& reading) {
    const Session& session = reading.session;
    frame.set_text(PanelSlot::car_model, reading.fixed.car_model);
    frame.set_text(PanelSlot::track, reading.fixed.track);
    frame.set_text(PanelSlot::track_config, reading.fixed.track_config);
    frame.set_text(PanelSlot::driver_name, reading.fixed.driver_name);
    frame.set_text(PanelSlot::compound, session.compound);
    frame.set_i32(PanelSlot::session_status, static_cast<std::int32_t>(session.status));
    frame.set_i32(PanelSlot::session_kind, static_cast<std::int32_t>(session.kind));
    frame.set_i32(PanelSlot::position, session.position);
    frame.set_i32(PanelSlot::completed_laps, session.completed_laps);
    frame.set_i32(PanelSlot::total_laps, session.total_laps);
    frame.set_f32(PanelSlot::session_time_left_ms, session.session_time_left_ms);
    frame.set_f32(PanelSlot::air_temp_c, reading.car.air_temp_c);
    frame.set_f32(PanelSlot::road_temp_c, reading.car.road_temp_c);
    frame.set_f32(PanelSlot::surface_grip, session.surface_grip);
    frame.set_u32(PanelSlot::in_pit_lane, session.in_pit_lane ? 1u : 0u);
}

void fill_timing(PanelFrame& frame, const Reading& reading, const PanelFigures& figures) {
    const Session& session = reading.session;
    frame.set_i32(PanelSlot::current_lap_ms, session.current_lap_ms);
    frame.set_i32(PanelSlot::last_lap_ms, session.last_lap_ms);
    frame.set_i32(PanelSlot::best_lap_ms,
                  figures.best_lap_ms > 0 ? figures.best_lap_ms : session.best_lap_ms);
    frame.set_f32(PanelSlot::delta_s, reading.car.reference_delta_s);
    frame.set_i32(PanelSlot::current_sector, session.current_sector);
    frame.set_i32(PanelSlot::sector_count, reading.fixed.sector_count);
    frame.set_i32(PanelSlot::last_sector_ms, session.last_sector_ms);
    frame.set_f32(PanelSlot::track_position, session.track_position);
    frame.set_u32(PanelSlot::lap_is_valid, session.lap_is_valid ? 1u : 0u);
}

void fill_fuel(PanelFrame& frame, const Reading& reading, const PanelFigures& figures) {
    frame.set_f32(PanelSlot::fuel_litres, reading.car.fuel_litres);
    frame.set_f32(PanelSlot::max_fuel_litres, reading.fixed.max_fuel_litres);
    // The game's own figure when it has one, as the engineer's laps-left estimate does.
    const float per_lap =
        reading.session.fuel_per_lap > 0.0f ? reading.session.fuel_per_lap : figures.fuel_per_lap;
    frame.set_f32(PanelSlot::fuel_per_lap, per_lap > 0.0f ? per_lap : 0.0f);
    frame.set_f32(PanelSlot::fuel_laps_left, figures.fuel_laps_left);
}

}  // namespace

PanelFrame build_panel_frame(const Reading* newest, std::span<const Advice> live_advice,
                             const PanelFigures& figures, const OverlayConfig& overlay) {
    PanelFrame frame;
    const std::uint32_t blocks = blocks_of(overlay);
    frame.set_u32(PanelSlot::layout_version, k_panel_layout_version);
    frame.set_u32(PanelSlot::blocks, blocks);
    frame.set_u32(PanelSlot::has_reading, newest != nullptr ? 1u : 0u);
    if (blocks & k_panel_block_engineer) fill_engineer(frame, live_advice);
    if (newest == nullptr) return frame;
    if (blocks & k_panel_block_telemetry) fill_telemetry(frame, *newest);
    if (blocks & k_panel_block_session) fill_session(frame, *newest);
    if (blocks & k_panel_block_timing) fill_timing(frame, *newest, figures);
    if (blocks & k_panel_block_fuel) fill_fuel(frame, *newest, figures);
    return frame;
}

}  // namespace korvane
