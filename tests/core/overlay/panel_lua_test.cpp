#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "overlay/frame_sequence.h"
#include "overlay/panel_builder.h"
#include "overlay/panel_files.h"
#include "panel_fixture.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::TempFolder;

struct LuaRun {
    int status = -1;
    std::map<std::string, std::string> values;
    std::string output;
};

// Runs one of the Lua scripts beside this test with LuaJIT and reads its key=value lines.
LuaRun run_lua(std::string_view script, const std::vector<std::string>& args) {
    std::string command = fmt::format("'{}' '{}/tests/core/overlay/lua/{}'", KORVANE_LUAJIT,
                                      KORVANE_SOURCE_DIR, script);
    for (const auto& arg : args) command += fmt::format(" '{}'", arg);
    command += " 2>&1";
    LuaRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    run.status = ::pclose(pipe);
    std::size_t start = 0;
    while (start < run.output.size()) {
        auto end = run.output.find('\n', start);
        if (end == std::string::npos) end = run.output.size();
        const std::string line = run.output.substr(start, end - start);
        if (auto eq = line.find('='); eq != std::string::npos)
            run.values[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return run;
}

// The harness over the panel installed in `app` and the frame in `frame_file`; it also
// compiles every carried Lua file.
LuaRun run_panel(const std::filesystem::path& app, const std::filesystem::path& frame_file) {
    std::vector<std::string> args{app.string(), frame_file.string()};
    for (const auto& file : panel_files())
        if (file.name.ends_with(".lua")) args.emplace_back(file.name);
    return run_lua("panel_harness.lua", args);
}

bool drew(const LuaRun& run, const std::string& prefix, const std::string& text) {
    for (const auto& [key, value] : run.values)
        if (key.starts_with(prefix + ".drawn.") && value == text) return true;
    return false;
}

class PanelLua : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string_view(KORVANE_LUAJIT).ends_with("NOTFOUND") || std::string_view(KORVANE_LUAJIT).empty())
            FAIL() << "luajit is needed for the panel's tests (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(install_panel_files(game.path()).ok);
    }

    // The frame as our writer leaves it in the mapping, saved as a file.
    std::filesystem::path write_frame(const PanelFrame& frame) {
        std::vector<std::uint32_t> words(k_panel_frame_size / 4);
        write_whole_frame(std::as_writable_bytes(std::span(words)), frame);
        const auto path = game.path() / "frame.bin";
        testing::write_file(path, std::string_view(reinterpret_cast<const char*>(words.data()),
                                                     k_panel_frame_size));
        return path;
    }

    TempFolder game;
};

TEST_F(PanelLua, ReadsTheFrameOurWriterMadeAndDrawsIt) {
    const Reading reading = panel_test::sample_reading();
    const auto findings = panel_test::sample_findings();
    const PanelFigures figures{.best_lap_ms = 110'900, .fuel_per_lap = 2.25f, .fuel_laps_left = 9.5f};
    const auto file = write_frame(build_panel_frame(&reading, findings, figures, OverlayConfig{}));
    const LuaRun run = run_panel(panel_app_folder(game.path()), file);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& v = run.values;

    for (const auto& carried : panel_files()) {
        if (carried.name.ends_with(".lua")) {
            EXPECT_EQ(v.at("compile." + std::string(carried.name)), "ok") << carried.name;
        }
    }

    EXPECT_EQ(v.at("mapping"), "AcTools.CSP.Limited.QEVA.v1");
    EXPECT_EQ(v.at("read"), "whole");
    const std::map<std::string, std::string> expected = {
        {"frame.sequence", "2"},
        {"frame.message_count", "3"},
        {"frame.message_headline.1", "FL FR COLD 62°C core"},
        {"frame.message_headline.2", "Move Bias REARWARDS"},
        {"frame.message_headline.3", "Excessive coasting"},
        {"frame.message_word.1", "CRIT "},
        {"frame.message_word.2", "WARN "},
        {"frame.message_word.3", "INFO "},
        {"frame.message_severity.1", "2"},
        {"frame.message_severity.2", "1"},
        {"frame.message_severity.3", "0"},
        {"frame.speed_kmh", "143.25"},
        {"frame.gear", "4"},
        {"frame.rpm", "6120"},
        {"frame.steer_angle", "-0.0625"},
        {"frame.tyre_pressure_psi.4", "26.5"},
        {"frame.tyre_core_temp_c.1", "81.5"},
        {"frame.car_model", "ks_mazda_mx5_cup"},
        {"frame.driver_name", "Ana Ferreira"},
        {"frame.compound", "Semislicks"},
        {"frame.best_lap_ms", "110900"},
        {"frame.delta_s", "-0.375"},
        {"frame.fuel_laps_left", "9.5"},
        {"frame.blocks", "31"},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(v.contains(key)) << key << "\n" << run.output;
        EXPECT_EQ(v.at(key), value) << key;
    }

    EXPECT_TRUE(drew(run, "first", "connected to Korvane"));
    EXPECT_TRUE(drew(run, "first", "FL FR COLD 62°C core"));
    EXPECT_TRUE(drew(run, "first", "CRIT "));
    EXPECT_TRUE(drew(run, "first", "143 km/h"));
    EXPECT_TRUE(drew(run, "first", "1:50.900"));
    EXPECT_TRUE(drew(run, "first", "-0.375"));
    EXPECT_TRUE(drew(run, "first", "TELEMETRY ENGINEER SESSION TIMING FUEL"));

    // A write under way is skipped and the last whole frame stays on screen.
    EXPECT_EQ(v.at("odd.read"), "none");
    EXPECT_TRUE(drew(run, "odd", "FL FR COLD 62°C core"));
    EXPECT_TRUE(drew(run, "stale", "Korvane has stopped writing"));
    EXPECT_FALSE(drew(run, "stale", "FL FR COLD 62°C core"));
    EXPECT_FALSE(drew(run, "layout", "143 km/h"));
}

TEST_F(PanelLua, SwitchedOffBlocksAndAMissingGameReadAsSuch) {
    OverlayConfig overlay;
    overlay.show_fuel = false;
    const auto findings = panel_test::sample_findings();
    const auto file = write_frame(build_panel_frame(nullptr, findings, {}, overlay));
    const LuaRun run = run_panel(panel_app_folder(game.path()), file);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(drew(run, "first", "switched off in Korvane"));
    EXPECT_TRUE(drew(run, "first", "no game is publishing"));
    EXPECT_TRUE(drew(run, "first", "Move Bias REARWARDS"));
    EXPECT_FALSE(drew(run, "first", "IN THE TANK"));
}

TEST_F(PanelLua, FiguresReadAsTheWindowsShowThem) {
    const LuaRun run = run_lua("format_cases.lua", {panel_app_folder(game.path()).string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.values.count("format"), 1u) << run.output;
    EXPECT_EQ(run.values.at("format"), "ok") << run.output;
}

}  // namespace
}  // namespace korvane
