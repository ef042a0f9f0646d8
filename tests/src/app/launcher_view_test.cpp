#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/launcher_view.h"
#include "games/processes.h"
#include "ui/look.h"

namespace korvane {
namespace {

TEST(LauncherView, ColumnIsCentredOnWidePagesAndFillsNarrowOnes) {
    struct Case {
        float page, margin, column;
    };
    for (const Case c : {Case{1000, 60, 880}, Case{700, 0, 700}, Case{880, 0, 880}, Case{1921, 520.5f, 880},
                         Case{881.05f, 0.53125f, 880}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.page);
        EXPECT_FLOAT_EQ(launcher_margin(c.page), c.margin);
        EXPECT_FLOAT_EQ(launcher_column_width(c.page), c.column);
    }
}

TEST(LauncherView, ShortPagesCloseTheGapsThenShrinkTheMark) {
    // The rest of the column takes 400 px; the gaps 118 and the mark 78 at full size.
    const struct {
        float available;
        float gap_scale, mark;
    } cases[] = {
        {800, 1.0f, 78},            // room to spare
        {596, 1.0f, 78},            // exactly enough
        {537, 0.5f, 78},            // gaps closed up first
        {513.4f, 0.3f, 78},         // down to 30 %
        {500, 0.3f, 64.6f},         // then the mark shrinks
        {475.4f, 0.3f, 40},         // to 40 px
        {458, 0.15254237f, 40},     // then the gaps close altogether
        {300, 0.0f, 40},            // nothing left to give
    };
    for (const auto& c : cases) {
        const LauncherSpacing s = launcher_spacing(c.available, 400.0f);
        EXPECT_NEAR(s.gap_scale, c.gap_scale, 1e-4f) << c.available;
        EXPECT_NEAR(s.mark_size, c.mark, 1e-3f) << c.available;
    }
    EXPECT_EQ(launcher_spacing(std::nanf(""), 400.0f).gap_scale, 1.0f);
}

TEST(LauncherView, UnknownOrPlannedGamesFallBackToAssettoCorsa) {
    for (std::string_view id : {"assetto_corsa", "", "no_such_game", "iracing", "le_mans_ultimate"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(launcher_game(id).id, "assetto_corsa");
        EXPECT_EQ(launcher_footer_labels(id)[2], "reading Assetto Corsa");
    }
    EXPECT_EQ(launcher_game("assetto_corsa_competizione").short_name, "Competizione");
    EXPECT_EQ(launcher_footer_labels("assetto_corsa_competizione")[2], "reading Competizione");
}

TEST(LauncherView, FooterNamesTheCoreAndTheBuild) {
    const auto labels = launcher_footer_labels("assetto_corsa");
    EXPECT_EQ(labels[0], "core 0.4.8");
    EXPECT_EQ(labels[1], "·");
    EXPECT_EQ(labels[3], "·");
#if defined(__linux__) && defined(__x86_64__)
    EXPECT_EQ(labels[4], "linux · x86_64");
#endif
}

std::vector<std::string_view> measured_labels(const Capabilities& caps) {
    std::vector<std::string_view> out;
    for (const CapabilityRow& row : capability_rows(caps)) {
        if (row.measured) out.push_back(row.label);
    }
    return out;
}

TEST(LauncherView, CapabilityRowsOfBothReadableGames) {
    const Capabilities ac = *find_game("assetto_corsa")->capabilities;
    EXPECT_EQ(measured_summary(ac), "6 of 8 measured");
    EXPECT_EQ(measured_labels(ac), (std::vector<std::string_view>{"Tyre wear", "Tread temperatures", "Ride height",
                                                                  "Wind", "Track grip", "Sector times"}));

    const Capabilities acc = *find_game("assetto_corsa_competizione")->capabilities;
    EXPECT_EQ(measured_summary(acc), "3 of 8 measured");
    EXPECT_EQ(measured_labels(acc),
              (std::vector<std::string_view>{"Brake pad wear", "Track limits", "Sector times"}));

    // Setups, the in-game panel and damage are never rows, whatever they say.
    Capabilities hidden;
    hidden.setups = hidden.in_game_panel = hidden.damage = true;
    EXPECT_EQ(measured_summary(hidden), "0 of 8 measured");
    const auto rows = capability_rows(hidden);
    std::vector<std::string_view> order;
    for (const auto& r : rows) order.push_back(r.label);
    EXPECT_EQ(order, (std::vector<std::string_view>{"Tyre wear", "Tread temperatures", "Ride height", "Wind",
                                                    "Brake pad wear", "Track grip", "Track limits", "Sector times"}));
}

TEST(LauncherView, SourceStatusAndItsDot) {
    EXPECT_EQ(simulator_status(true, true), (ToneText{"demo — made-up data", Tone::Warning}));
    EXPECT_EQ(simulator_status(true, false), (ToneText{"demo — made-up data", Tone::Warning}));
    EXPECT_EQ(simulator_status(false, true), (ToneText{"detected, publishing", Tone::Good}));
    EXPECT_EQ(simulator_status(false, false), (ToneText{"waiting for the simulator", Tone::Weak}));

    EXPECT_FLOAT_EQ(status_dot_radius(true, true, 0.2f), 3.0f);  // the demo's dot is always full
    EXPECT_FLOAT_EQ(status_dot_radius(true, false, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(status_dot_radius(false, true, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(status_dot_radius(false, false, 1.0f), 0.0f);  // stops at once, whatever the animation
}

TEST(LauncherView, MachineRowsFolderAndDemoNotes) {
    InstalledContent none;
    none.records = 4;
    auto rows = machine_rows(none, false, false);
    EXPECT_EQ(rows[0], (MachineRow{"GAME FOLDER", {"not found", Tone::Warning}}));
    EXPECT_EQ(rows[1], (MachineRow{"CARS", {"0", Tone::Text}}));
    EXPECT_EQ(rows[2], (MachineRow{"CIRCUITS", {"0", Tone::Text}}));
    EXPECT_EQ(rows[3], (MachineRow{"YOUR RECORDS", {"4", Tone::Text}}));
    EXPECT_EQ(rows[4], (MachineRow{"THE GAME", {"not running", Tone::Weak}}));
    EXPECT_FALSE(machine_path_line(none));
    EXPECT_FALSE(machine_demo_note(false, false));

    // The demo needs no folder, so a missing one is not a warning there.
    rows = machine_rows(none, true, true);
    EXPECT_EQ(rows[0].value, (ToneText{"not found", Tone::Weak}));
    EXPECT_EQ(rows[4].value, (ToneText{"running", Tone::Good}));
    ASSERT_TRUE(machine_demo_note(false, true));
    EXPECT_TRUE(machine_demo_note(false, true)->starts_with("The demo needs none of this — nothing above"));

    InstalledContent found;
    found.install = std::filesystem::path("/games/steamapps/common/assettocorsa");
    found.cars = 178;
    found.tracks = 23;
    rows = machine_rows(found, false, true);
    EXPECT_EQ(rows[0].value, (ToneText{"found", Tone::Good}));
    EXPECT_EQ(rows[1].value.text, "178");
    EXPECT_EQ(rows[2].value.text, "23");
    EXPECT_EQ(machine_path_line(found), "/games/steamapps/common/assettocorsa");
    ASSERT_TRUE(machine_demo_note(true, true));
    EXPECT_TRUE(machine_demo_note(true, true)->starts_with("The demo needs none of this. It borrows"));

    // While the search has not answered, nothing is claimed either way.
    rows = machine_rows(std::nullopt, true, false);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rows[i].value, (ToneText{"—", Tone::Weak})) << rows[i].key;
    EXPECT_EQ(rows[4].value, (ToneText{"running", Tone::Good}));
}

TEST(LauncherView, StartFillMovesTowardWhite) {
    EXPECT_EQ(start_fill(ui::builtin_accent, 0.0f), ui::rgb(0, 180, 255));
    // 0·0.72 + 71.4 + 0.5 → 71; 180·0.72 + 71.4 + 0.5 → 201; 255 stays 255.
    EXPECT_EQ(start_fill(ui::builtin_accent, 1.0f), ui::rgb(71, 201, 255));
    EXPECT_EQ(start_fill(ui::builtin_accent, 0.5f), ui::rgb(36, 191, 255));
}

TEST(LauncherView, ProcessCheckLooksForTheFourNamesInOrderAndStopsAtTheFirst) {
    std::vector<std::string> asked;
    auto only = [&](std::string_view running) {
        return [&asked, running](std::string_view exe) {
            asked.emplace_back(exe);
            return exe == running;
        };
    };
    EXPECT_TRUE(simulator_process_running(only("simulator.exe")));
    EXPECT_EQ(asked, (std::vector<std::string>{"acs.exe", "simulator.exe"}));
    asked.clear();
    EXPECT_FALSE(simulator_process_running(only("notepad.exe")));
    EXPECT_EQ(asked, (std::vector<std::string>{"acs.exe", "simulator.exe", "AC2-Win64-Shipping.exe", "acc.exe"}));
    EXPECT_FALSE(simulator_process_running(ProcessCheck{}));
}

TEST(LauncherView, CheckMemoWalksTheListAtMostOnceAWholeSecond) {
    FakeClock clock(Clock::time_point{} + std::chrono::hours(1));
    bool game_up = false;
    int walks = 0;
    SimulatorCheckMemo memo(
        [&](std::string_view exe) {
            if (exe == "acs.exe") ++walks;
            return game_up && exe == "acc.exe";
        },
        clock);

    EXPECT_FALSE(memo.running());
    EXPECT_EQ(walks, 1);
    // The game starts between two frames 300 ms apart: the held answer stands
    // until a whole second has passed since the last walk.
    game_up = true;
    for (int frame = 1; frame <= 3; ++frame) {
        clock.advance_ms(300);
        EXPECT_FALSE(memo.running()) << frame;
    }
    EXPECT_EQ(walks, 1);
    clock.advance_ms(100);  // 1000 ms after the walk
    EXPECT_TRUE(memo.running());
    EXPECT_EQ(walks, 2);

    // A clock that goes backwards keeps the held answer.
    game_up = false;
    clock.advance_ms(-5000);
    EXPECT_TRUE(memo.running());
    EXPECT_EQ(walks, 2);
}

// Given a runner, the walk runs where the runner puts it: the memo answers at once with the
// last result, starts no second walk while one runs, and walks in place when no runner can start one.
TEST(LauncherView, CheckMemoWithARunnerNeverWalksOnTheCallersThread) {
    FakeClock clock(Clock::time_point{} + std::chrono::hours(1));
    bool game_up = true;
    int walks = 0;
    std::vector<std::function<void()>> started;
    bool runner_works = true;
    SimulatorCheckMemo memo(
        [&] {
            ++walks;
            return game_up;
        },
        clock,
        [&](std::function<void()> job) {
            if (!runner_works) return false;
            started.push_back(std::move(job));
            return true;
        });

    EXPECT_FALSE(memo.running()) << "nothing known before the first walk";
    EXPECT_EQ(walks, 0);
    ASSERT_EQ(started.size(), 1u);
    clock.advance_ms(2000);
    EXPECT_FALSE(memo.running());
    EXPECT_EQ(started.size(), 1u) << "no second walk while one runs";
    started[0]();
    EXPECT_TRUE(memo.running()) << "the walk's answer, and a new walk started";
    EXPECT_EQ(started.size(), 2u);
    game_up = false;
    started[1]();
    clock.advance_ms(500);
    EXPECT_FALSE(memo.running());
    EXPECT_EQ(started.size(), 2u) << "within the second";

    runner_works = false;
    game_up = true;
    clock.advance_ms(1000);
    EXPECT_TRUE(memo.running()) << "no worker: walked in place";
    EXPECT_EQ(walks, 3);
}

// A process list on disk, laid out as /proc is: one folder per pid with its
// cmdline (NUL-separated) and comm.
class LauncherProcTree : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("korvane_launcher_proc_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_);
        add(1, {"/sbin/init", "splash"}, "systemd");
        add(812, {"/usr/bin/wineserver"}, "wineserver");
        std::filesystem::create_directories(root_ / "self");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void add(int pid, std::initializer_list<std::string_view> argv, const std::string& comm) {
        const auto dir = root_ / std::to_string(pid);
        std::filesystem::create_directories(dir);
        std::string cmdline;
        for (std::string_view arg : argv) (cmdline += arg) += '\0';
        std::ofstream(dir / "cmdline", std::ios::binary) << cmdline;
        std::ofstream(dir / "comm") << comm << "\n";
    }
    ProcessCheck check() const {
        return [root = root_](std::string_view exe) { return is_process_running(exe, root); };
    }
    std::filesystem::path root_;
};

TEST_F(LauncherProcTree, DetectsTheSimulatorUnderWine) {
    EXPECT_FALSE(simulator_process_running(check()));

    // Wine shows the Windows path in argv[0]; the kernel cuts comm to 15 bytes.
    add(4242, {"C:\\Program Files\\Steam\\steamapps\\common\\assettocorsa\\acs.exe"}, "acs.exe");
    EXPECT_TRUE(simulator_process_running(check()));
    std::filesystem::remove_all(root_ / "4242");

    add(5150, {"Z:\\games\\ACC\\AC2\\Binaries\\Win64\\AC2-Win64-Shipping.exe", "-log"}, "AC2-Win64-Shipp");
    EXPECT_TRUE(simulator_process_running(check()));
}

TEST_F(LauncherProcTree, AMissingProcessListMeansNoSimulator) {
    std::filesystem::remove_all(root_);
    EXPECT_FALSE(simulator_process_running(check()));
}

}  // namespace
}  // namespace korvane
