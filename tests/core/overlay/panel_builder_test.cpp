#include <gtest/gtest.h>

#include "overlay/panel_builder.h"
#include "panel_fixture.h"

namespace korvane {
namespace {

using panel_test::finding;
using panel_test::sample_findings;
using panel_test::sample_reading;

TEST(PanelBuilder, CarriesTheFirstFindingsAndEveryBlockFigure) {
    const Reading reading = sample_reading();
    const auto findings = sample_findings();
    const PanelFigures figures{.best_lap_ms = 110'900, .fuel_per_lap = 2.25f, .fuel_laps_left = 9.5f};
    const PanelFrame f = build_panel_frame(&reading, findings, figures, OverlayConfig{});

    EXPECT_EQ(f.u32(PanelSlot::sequence), 0u);
    EXPECT_EQ(f.u32(PanelSlot::layout_version), k_panel_layout_version);
    EXPECT_EQ(f.u32(PanelSlot::blocks), 31u);
    EXPECT_EQ(f.u32(PanelSlot::has_reading), 1u);
    EXPECT_EQ(f.u32(PanelSlot::message_count), 3u);
    EXPECT_EQ(f.text(PanelSlot::message_headline, 0), "FL FR COLD 62°C core");
    EXPECT_EQ(f.text(PanelSlot::message_word, 0), "CRIT ");
    EXPECT_EQ(f.u32(PanelSlot::message_severity, 0), 2u);
    EXPECT_EQ(f.text(PanelSlot::message_word, 1), "WARN ");
    EXPECT_EQ(f.text(PanelSlot::message_word, 2), "INFO ");
    EXPECT_EQ(f.text(PanelSlot::message_headline, 3), "");

    EXPECT_EQ(f.f32(PanelSlot::speed_kmh), 143.25f);
    EXPECT_EQ(f.i32(PanelSlot::max_rpm), 7500);
    EXPECT_EQ(f.f32(PanelSlot::tyre_pressure_psi, 3), 26.5f);
    EXPECT_EQ(f.u32(PanelSlot::pit_limiter), 1u);
    EXPECT_EQ(f.text(PanelSlot::driver_name), "Ana Ferreira");
    EXPECT_EQ(f.i32(PanelSlot::session_kind), static_cast<int>(SessionKind::Race));
    EXPECT_EQ(f.f32(PanelSlot::road_temp_c), 33.5f);
    EXPECT_EQ(f.i32(PanelSlot::best_lap_ms), 110'900);
    EXPECT_EQ(f.f32(PanelSlot::delta_s), -0.375f);
    EXPECT_EQ(f.i32(PanelSlot::sector_count), 3);
    EXPECT_EQ(f.f32(PanelSlot::fuel_litres), 21.5f);
    EXPECT_EQ(f.f32(PanelSlot::fuel_per_lap), 2.25f);
    EXPECT_EQ(f.f32(PanelSlot::fuel_laps_left), 9.5f);
}

TEST(PanelBuilder, MoreFindingsThanSlotsKeepsTheFirstAndCountsAll) {
    std::vector<Advice> findings;
    for (int i = 0; i < 11; ++i) findings.push_back(finding("finding " + std::to_string(i), Severity::Warn));
    findings[0].headline = std::string(200, 'h');
    const PanelFrame f = build_panel_frame(nullptr, findings, {}, OverlayConfig{});
    EXPECT_EQ(f.u32(PanelSlot::advice_count), 11u);
    EXPECT_EQ(f.u32(PanelSlot::message_count), k_panel_message_slots);
    EXPECT_EQ(f.text(PanelSlot::message_headline, 0), std::string(127, 'h'));
    EXPECT_EQ(f.text(PanelSlot::message_headline, 7), "finding 7");
    // Findings outlive the game's pages: they are sent even before a reading.
    EXPECT_EQ(f.u32(PanelSlot::has_reading), 0u);
    EXPECT_EQ(f.f32(PanelSlot::speed_kmh), 0.0f);
}

TEST(PanelBuilder, ABlockSwitchedOffIsLeftEmptyAndItsBitClear) {
    const Reading reading = sample_reading();
    const auto findings = sample_findings();
    OverlayConfig overlay;
    overlay.show_engineer = false;
    overlay.show_timing = false;
    const PanelFrame f = build_panel_frame(&reading, findings, {.best_lap_ms = 1}, overlay);
    EXPECT_EQ(f.u32(PanelSlot::blocks),
              k_panel_block_telemetry | k_panel_block_session | k_panel_block_fuel);
    EXPECT_EQ(f.u32(PanelSlot::message_count), 0u);
    EXPECT_EQ(f.u32(PanelSlot::advice_count), 0u);
    EXPECT_EQ(f.text(PanelSlot::message_headline, 0), "");
    EXPECT_EQ(f.i32(PanelSlot::best_lap_ms), 0);
    EXPECT_EQ(f.i32(PanelSlot::last_lap_ms), 0);
    EXPECT_EQ(f.f32(PanelSlot::speed_kmh), 143.25f);
    EXPECT_EQ(f.text(PanelSlot::track), "magione");
}

TEST(PanelBuilder, TheGamesFiguresStandInWhenKorvaneHasNone) {
    Reading reading = sample_reading();
    reading.session.fuel_per_lap = 2.5f;
    const PanelFrame f =
        build_panel_frame(&reading, {}, {.best_lap_ms = 0, .fuel_per_lap = 2.0f}, OverlayConfig{});
    EXPECT_EQ(f.i32(PanelSlot::best_lap_ms), 110'500);
    // The game's own per-lap figure wins, as in the engineer's laps-left estimate.
    EXPECT_EQ(f.f32(PanelSlot::fuel_per_lap), 2.5f);

    reading.session.fuel_per_lap = -1.0f;
    const PanelFrame none = build_panel_frame(&reading, {}, {}, OverlayConfig{});
    EXPECT_EQ(none.f32(PanelSlot::fuel_per_lap), 0.0f);
}

}  // namespace
}  // namespace korvane
