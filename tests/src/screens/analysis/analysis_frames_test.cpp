// The ANALYSIS screen in headless frames: its tabs, the two lap rows as their state tables
// say, loads through the screen's own thread, the strip that follows a new lap, and the lock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "live/live_state.h"
#include "screens/analysis/analysis_figures.h"
#include "screens/analysis/analysis_screen.h"
#include "screens/live_frame.h"
#include "src/screens/analysis/analysis_laps.h"
#include "support/temp_folder.h"
#include "telemetry/lap_json.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::session_laps;
using testing::shared_lap;
using testing::TempFolder;
using ui::testing::HeadlessUi;

// A state with a reading, the given finished laps and `driving` samples of the lap being driven.
void fill(LiveState& live, std::vector<SharedLap> laps, std::size_t driving = 50) {
    live.newest = Reading{};
    live.laps = std::move(laps);
    for (std::size_t i = 0; i < driving; ++i) {
        TelemetryPoint p;
        p.distance = static_cast<float>(i) * 0.002f;
        p.time_ms = static_cast<std::int32_t>(i) * 16;
        p.gear = 3;
        live.samples.push(p);
    }
}

class AnalysisFrames : public ::testing::Test {
protected:
    AnalysisFrames() : screen_(LapFolders{tmp_.path() / "saved_laps", tmp_.path() / "sessions"}, clock_) {}

    void frame() {
        ui_.frame([&] { screen_.ui(live_); });
    }
    // A frame, then the worker's answers taken in the next one.
    void settle() {
        frame();
        screen_.wait_for_files();
        frame();
    }
    // The n-th control so captioned: the lap rows both show the session laps, LIVE's first.
    void click(std::string_view caption, int nth = 0) {
        for (const ui::DrawnControl& c : ui::drawn_controls()) {
            if (c.caption == caption && nth-- == 0) {
                ui_.click(c.centre(), [&] { screen_.ui(live_); });
                return;
            }
        }
        ADD_FAILURE() << "no control " << caption;
    }
    std::vector<std::string> captions_in_order(std::initializer_list<std::string_view> wanted) {
        std::vector<std::string> out;
        for (const ui::DrawnControl& c : ui::drawn_controls()) {
            for (std::string_view w : wanted) {
                if (c.caption == w) out.push_back(c.caption);
            }
        }
        return out;
    }

    TempFolder tmp_;
    FakeClock clock_;
    HeadlessUi ui_{ImVec2(1280, 1400)};
    LiveState live_;
    AnalysisScreen screen_;
};

TEST_F(AnalysisFrames, EightTabsAndSetTabIgnoresAnIndexPastThem) {
    EXPECT_EQ(screen_.title(), "ANALYSIS");
    EXPECT_EQ(screen_.tabs(), (std::vector<std::string>{"OVERVIEW", "ALL CHANNELS", "TRACES", "MAP", "CORNERS",
                                                        "DYNAMICS", "ENGINE", "CONSISTENCY"}));
    EXPECT_FALSE(screen_.replaces());
    screen_.set_tab(3);
    EXPECT_EQ(screen_.choice().tab, 3u);
    screen_.set_tab(8);
    EXPECT_EQ(screen_.choice().tab, 3u);

    frame();  // no reading yet: the tabs over the placeholder, no rows
    EXPECT_NE(ui_.find_text("waiting for the simulator"), nullptr);
    EXPECT_NE(ui_.find_text("CONSISTENCY"), nullptr);
    EXPECT_EQ(ui_.find_text("AGAINST"), nullptr);
}

TEST_F(AnalysisFrames, OpensOnTheNewestLapAndLivePressedStaysLive) {
    fill(live_, session_laps(3));
    settle();
    EXPECT_EQ(screen_.choice().picked_lap, LapIndex(0));
    EXPECT_NE(ui_.find_text("lap 3 · 1:33.000"), nullptr);
    const std::vector<std::string> order = captions_in_order({"LIVE", "3 · 1:33.000", "2 · 1:32.000", "1 · 1:31.000"});
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"LIVE", "3 · 1:33.000", "2 · 1:32.000", "1 · 1:31.000"}));

    click("LIVE");
    EXPECT_FALSE(screen_.choice().picked_lap);
    const ui::DrawRecord* status = ui_.find_text("the lap being driven · lap 4");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->colour, ui::look_good());
    EXPECT_EQ(screen_.analysed().size(), 50u) << "the lap being driven, copied in the press frame";

    live_.laps.push_back(shared_lap(4, 92500, true));
    frame();
    EXPECT_FALSE(screen_.choice().picked_lap) << "the automatic pick never returns";

    click("3 · 1:33.000");  // now index 1
    EXPECT_EQ(screen_.choice().picked_lap, LapIndex(1));
    EXPECT_NE(ui_.find_text("lap 3 · 1:33.000"), nullptr);
    live_.laps.push_back(shared_lap(5, 92600, true));
    frame();
    EXPECT_NE(ui_.find_text("lap 3 · 1:33.000"), nullptr) << "the picked lap stays the lap picked";
    EXPECT_EQ(screen_.choice().picked_lap, LapIndex(2));
    click("2 · 1:32.000");
    live_.laps.push_back(shared_lap(6, 92700, true));
    frame();
    EXPECT_NE(ui_.find_text("lap 2 · 1:32.000"), nullptr) << "until another is picked";
}

TEST_F(AnalysisFrames, TheNewestFollowsNewLapsAndAChosenReferenceStays) {
    fill(live_, session_laps(3));
    settle();
    click("1 · 1:31.000", 1);  // the AGAINST row's chip: the LIVE row's comes first
    EXPECT_EQ(screen_.choice().against_lap, LapIndex(2));
    live_.laps.push_back(shared_lap(4, 92500, true));
    frame();
    EXPECT_NE(ui_.find_text("lap 4 · 1:32.500"), nullptr) << "the automatic pick is the newest and follows it";
    EXPECT_EQ(screen_.choice().against_lap, LapIndex(3)) << "the chosen reference is still lap 1";
    EXPECT_EQ(lap_at_index(live_.laps, screen_.choice().against_lap)->lap_number, 1u);
}

TEST_F(AnalysisFrames, AgainstRowOffersTheOtherLapsAndTheFiles) {
    LapData saved = testing::lap_data(9, 88000, true, 700);
    testing::write_file(tmp_.path() / "saved_laps/my_best_lap.json", lap_to_json(saved));
    testing::write_file(tmp_.path() / "saved_laps/broken.json", lap_to_json(saved) + "x");
    fs::last_write_time(tmp_.path() / "saved_laps/broken.json",
                        fs::last_write_time(tmp_.path() / "saved_laps/my_best_lap.json") - std::chrono::seconds(5));
    fill(live_, session_laps(4));
    screen_.choice().picked_lap = 1;
    screen_.choice().pick_settled = true;
    settle();
    ASSERT_EQ(screen_.files().size(), 2u);
    // The LIVE row shows the four laps, the AGAINST row the three that are not analysed.
    EXPECT_EQ(captions_in_order({"session best", "4 · 1:34.000", "3 · 1:33.000", "2 · 1:32.000", "1 · 1:31.000",
                                 "my best lap", "broken"}),
              (std::vector<std::string>{"4 · 1:34.000", "3 · 1:33.000", "2 · 1:32.000", "1 · 1:31.000", "session best",
                                        "4 · 1:34.000", "2 · 1:32.000", "1 · 1:31.000", "my best lap", "broken"}));
    EXPECT_TRUE(screen_.reference().size() > 0) << "the session best";
    EXPECT_EQ(screen_.reference().front().speed, 1.0f) << "lap 1 is the fastest";

    click("broken");
    EXPECT_FALSE(screen_.choice().load_error) << "a result applies after it arrives, not in the press frame";
    screen_.wait_for_files();
    frame();
    ASSERT_TRUE(screen_.choice().load_error);
    EXPECT_TRUE(screen_.choice().load_error->starts_with("not a saved lap: ")) << *screen_.choice().load_error;
    const ui::DrawRecord* error = ui_.find_text(*screen_.choice().load_error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->colour, ui::look_alarm());

    click("my best lap");
    screen_.wait_for_files();
    frame();
    ASSERT_TRUE(screen_.choice().loaded_lap);
    EXPECT_FALSE(screen_.choice().load_error);
    EXPECT_EQ(screen_.reference().size(), 601u);
    EXPECT_EQ(screen_.reference().front().speed, 9.0f) << "the loaded lap is the reference";

    click("2 · 1:32.000", 1);
    EXPECT_FALSE(screen_.choice().loaded_lap);
    EXPECT_EQ(screen_.choice().against_lap, LapIndex(2));
    EXPECT_EQ(screen_.reference().front().speed, 2.0f);
}

TEST_F(AnalysisFrames, ALaterPressWinsOverALoadOnItsWay) {
    testing::write_file(tmp_.path() / "saved_laps/a.json", lap_to_json(testing::lap_data(9, 88000, true)));
    fill(live_, session_laps(2));
    settle();
    click("a");
    click("session best");
    screen_.wait_for_files();
    frame();
    EXPECT_FALSE(screen_.choice().loaded_lap) << "session best was pressed after the file";
}

TEST_F(AnalysisFrames, FilesListedAgainEveryTwoSecondsAndWhenALapIsWritten) {
    fill(live_, session_laps(1));
    settle();
    EXPECT_TRUE(screen_.files().empty());
    testing::write_file(tmp_.path() / "saved_laps/a.json", "{}");
    settle();
    EXPECT_TRUE(screen_.files().empty()) << "not looked at again within 2 s";
    clock_.advance_ms(2000);
    settle();
    EXPECT_EQ(screen_.files().size(), 1u);

    testing::write_file(tmp_.path() / "saved_laps/b.json", "{}");
    live_.laps_written = 1;
    settle();
    EXPECT_EQ(screen_.files().size(), 2u) << "a lap written: listed at once";
    EXPECT_TRUE(ui::find_control("b")) << "the newest file brought into view";
}

TEST_F(AnalysisFrames, ANewLapScrollsTheLiveStripBackToIt) {
    fill(live_, session_laps(30));
    settle();
    ASSERT_TRUE(ui::find_control("LIVE"));
    // Shift and the wheel over the strip scroll it sideways, to its far end.
    const ImVec2 over = ui::find_control("30 · 2:00.000")->centre();
    ui_.mouse(over);
    ui_.modifiers(false, true, false);
    for (int i = 0; i < 40; ++i) {
        ui_.wheel(-5.0f);
        frame();
    }
    ui_.modifiers(false, false, false);
    frame();
    ASSERT_FALSE(ui::find_control("30 · 2:00.000")) << "scrolled away from the newest lap";
    frame();
    EXPECT_FALSE(ui::find_control("30 · 2:00.000")) << "no new lap: the strip stays";

    live_.laps.push_back(shared_lap(31, 95000, true));
    frame();
    frame();
    EXPECT_TRUE(ui::find_control("31 · 1:35.000")) << "the new lap is brought into view";
}

// The clock is read after the frame's copy; it finds the lock free, as the drawing does.
class ProbeClock final : public Clock {
public:
    explicit ProbeClock(LiveState& live) : live_(live) {}
    time_point now() const override {
        if (live_.mutex.try_lock()) {
            live_.mutex.unlock();
            ++free_;
        } else {
            ++held_;
        }
        return {};
    }
    LiveState& live_;
    mutable int free_ = 0;
    mutable int held_ = 0;
};

TEST(AnalysisLock, FreeOnceTheFrameHasItsCopy) {
    TempFolder tmp;
    LiveState live;
    fill(live, session_laps(2));
    ProbeClock clock(live);
    AnalysisScreen screen(LapFolders{tmp.path(), tmp.path()}, clock);
    HeadlessUi ui;
    for (unsigned tab = 0; tab < k_analysis_tab_count; ++tab) {
        screen.set_tab(tab);
        ui.frame([&] { screen.ui(live); });
    }
    EXPECT_GT(clock.free_, 0);
    EXPECT_EQ(clock.held_, 0);
    EXPECT_TRUE(live.mutex.try_lock());
    live.mutex.unlock();
}

TEST_F(AnalysisFrames, EachBuiltPageDrawsItsPanels) {
    fill(live_, session_laps(2), 300);
    live_.car_sheet.name = "Demo GT3";
    live_.car_sheet.torque_curve = {{1000.0f, 300.0f}, {7800.0f, 350.0f}};
    const struct {
        AnalysisTab tab;
        std::vector<std::string> texts;
    } pages[] = {
        {AnalysisTab::Overview,
         {"LAP OVERVIEW", "SECTOR ANALYSIS", "DRIVING EVALUATION", "EACH CORNER", "MICRO-SECTORS", "EXTENDED STATS",
          "ENVIRONMENT", "INPUTS", "METADATA", "session best"}},
        {AnalysisTab::AllChannels, {"PLAY THE LAP BACK"}},
        {AnalysisTab::Traces, {"PLAY THE LAP BACK", "CHANNELS", "PEDALS", "SPEED"}},
        {AnalysisTab::Dynamics, {"LATERAL AND LONGITUDINAL", "THE FRICTION CIRCLE", "PEAKS ON THIS LAP", "BLENDED"}},
        {AnalysisTab::Engine, {"THE ENGINE", "REVS", "GEARS", "TIME IN EACH GEAR", "HOW THE LAP WAS DRIVEN", "Demo GT3"}},
        {AnalysisTab::Map, {"PLAY THE LAP BACK", "TRACK", "COLOUR BY", "AT THE CURSOR", "THE SHAPE OF THE LAP"}},
        {AnalysisTab::Corners, {"CORNERS ON THIS LAP"}},
        {AnalysisTab::Consistency, {"HOW REPEATABLE YOU ARE", "2 clean laps so far — this needs 3."}},
    };
    for (const auto& p : pages) {
        screen_.set_tab(static_cast<unsigned>(p.tab));
        frame();
        frame();
        for (const std::string& t : p.texts) EXPECT_NE(ui_.find_text(t), nullptr) << analysis_tab_titles()[static_cast<unsigned>(p.tab)] << ": " << t;
    }
    EXPECT_EQ(ui_.find_text("PLAY THE LAP BACK"), nullptr) << "not on ENGINE";
}

TEST_F(AnalysisFrames, PlottingPagesWaitForTwoSamples) {
    fill(live_, {}, 1);
    for (AnalysisTab tab : {AnalysisTab::AllChannels, AnalysisTab::Traces, AnalysisTab::Dynamics, AnalysisTab::Engine}) {
        screen_.set_tab(static_cast<unsigned>(tab));
        frame();
        EXPECT_NE(ui_.find_text(k_gathering_samples), nullptr) << static_cast<unsigned>(tab);
    }
    screen_.set_tab(static_cast<unsigned>(AnalysisTab::Overview));
    frame();
    EXPECT_NE(ui_.find_text("no lap has finished yet — the first one is being driven"), nullptr);
    EXPECT_EQ(ui_.find_text("LIVE"), nullptr) << "no LIVE row without a finished lap";
    EXPECT_NE(ui_.find_text("session best"), nullptr);
}

}  // namespace
}  // namespace korvane
