#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>

#include "ui/frame_pacing.h"
#include "ui/repaint.h"

namespace korvane::ui {
namespace {

constexpr double k_hz60 = 1.0 / 60.0;
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

TEST(FramePacing, RefreshIntervalFallsBackTo60Hz) {
    EXPECT_DOUBLE_EQ(refresh_interval(60), k_hz60);
    EXPECT_DOUBLE_EQ(refresh_interval(144), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(refresh_interval(0), k_hz60);
    EXPECT_DOUBLE_EQ(refresh_interval(-5), k_hz60);
}

TEST(FramePacing, FrameIsDueAtTheEarliestCauseButNeverWithinOneRefresh) {
    struct Case {
        const char* what;
        FrameDue due;
        double wait;
        bool fixed;
    };
    const std::optional<double> last = 10.0;
    const Case cases[] = {
        {"first frame", {10.0, std::nullopt, k_hz60, false, false, std::nullopt, 1.0}, 0.0, true},
        {"nothing: the idle tick", {10.001, last, k_hz60, false, false, std::nullopt, 1.0}, 0.999, false},
        {"input right after a frame", {10.001, last, k_hz60, true, false, std::nullopt, 1.0}, k_hz60 - 0.001, true},
        {"the settling frame after an input", {10.001, last, k_hz60, false, true, std::nullopt, 1.0},
         k_hz60 - 0.001, true},
        {"input a while after the last frame", {10.05, last, k_hz60, true, false, std::nullopt, 1.0}, 0.0, true},
        {"repaint asked for now", {10.001, last, k_hz60, false, false, 10.001, 1.0}, k_hz60 - 0.001, true},
        {"repaint asked for the past", {10.001, last, k_hz60, false, false, 5.0, 1.0}, k_hz60 - 0.001, true},
        {"widget deadline", {10.001, last, k_hz60, false, false, 10.5, 1.0}, 0.499, false},
        {"deadline beyond the idle tick", {10.001, last, k_hz60, false, false, 30.0, 1.0}, 0.999, false},
        {"deadline passed while waiting", {10.6, last, k_hz60, false, false, 10.5, 1.0}, 0.0, true},
        {"faster display", {10.001, last, 1.0 / 144.0, true, false, std::nullopt, 1.0}, 1.0 / 144.0 - 0.001, true},
        {"unknown refresh counts as 60 Hz", {10.001, last, 0.0, true, false, std::nullopt, 1.0}, k_hz60 - 0.001,
         true},
        {"NaN refresh counts as 60 Hz", {10.001, last, k_nan, true, false, std::nullopt, 1.0}, k_hz60 - 0.001, true},
        {"NaN request is ignored", {10.001, last, k_hz60, false, false, k_nan, 1.0}, 0.999, false},
        {"idle shorter than a refresh keeps the cap", {10.001, last, k_hz60, false, false, std::nullopt, 0.0},
         k_hz60 - 0.001, true},
    };
    for (const Case& c : cases) {
        const FrameWait w = frame_wait(c.due);
        EXPECT_NEAR(w.seconds, c.wait, 1e-9) << c.what;
        EXPECT_EQ(w.fixed, c.fixed) << c.what;
    }
}

TEST(FramePacing, AnInputBuysExactlyOneSettlingFrame) {
    FramePacer pacer(k_hz60);
    pacer.frame_started(1.0, true);
    EXPECT_TRUE(pacer.wait(1.001, false, std::nullopt).fixed);
    pacer.frame_started(1.05, false);
    const FrameWait after = pacer.wait(1.051, false, std::nullopt);
    EXPECT_FALSE(after.fixed);
    EXPECT_NEAR(after.seconds, 0.999, 1e-9);
}

TEST(FramePacing, FramesKeepTheBeatOfTheRefreshWhenTheyStartALittleLate) {
    struct Case {
        const char* what;
        double second_frame;  // the first began at 1.0
        double counted_from;
    };
    const Case cases[] = {
        {"on time", 1.0 + k_hz60, 1.0 + k_hz60},
        {"a sleep that overshot", 1.0 + k_hz60 + 0.0004, 1.0 + k_hz60},
        {"held to the display's next refresh", 1.0 + k_hz60 + 0.008, 1.0 + k_hz60},
        {"late by more than half a refresh", 1.0 + k_hz60 + 0.009, 1.0 + k_hz60 + 0.009},
        {"after an idle gap", 2.0, 2.0},
    };
    for (const Case& c : cases) {
        FramePacer pacer(k_hz60);
        pacer.frame_started(1.0, false);
        pacer.frame_started(c.second_frame, false);
        ASSERT_TRUE(pacer.last_frame()) << c.what;
        EXPECT_NEAR(*pacer.last_frame(), c.counted_from, 1e-9) << c.what;
    }
}

TEST(FramePacing, WakesFromOtherThreadsCoalesceUntilAFrameTakesThem) {
    static_cast<void>(take_window_wake());
    EXPECT_TRUE(raise_window_wake());   // post the event
    EXPECT_FALSE(raise_window_wake());  // one is in flight already
    EXPECT_EQ(kit_request(3.0), std::optional<double>(3.0));
    FramePacer pacer(k_hz60);
    begin_paced_frame(pacer, 3.0, false);
    EXPECT_FALSE(window_wake_raised());
    EXPECT_EQ(kit_request(3.0), std::nullopt);
    EXPECT_TRUE(raise_window_wake());
    static_cast<void>(take_window_wake());
}

TEST(FramePacing, AFrameIsDueForTheWakeAloneOnlyWhenNothingElseAsksForIt) {
    FramePacer first(k_hz60, 1.0);
    EXPECT_FALSE(first.due_for_wake_alone(0.0, false, std::nullopt)) << "the first frame";
    FramePacer pacer(k_hz60, 1.0);
    pacer.frame_started(10.0, false);
    struct Case {
        const char* what;
        double now;
        bool input;
        std::optional<double> request;
        bool alone;
    };
    for (const Case& c : {Case{"a reading, nothing else", 10.1, false, std::nullopt, true},
                          Case{"an input too", 10.1, true, std::nullopt, false},
                          Case{"a repaint due now", 10.1, false, 10.1, false},
                          Case{"a repaint due before", 10.1, false, 10.05, false},
                          Case{"a repaint asked for later", 10.1, false, 10.5, true},
                          Case{"a NaN request counts as one due", 10.1, false, k_nan, false},
                          Case{"the idle tick", 11.0, false, std::nullopt, false}}) {
        EXPECT_EQ(pacer.due_for_wake_alone(c.now, c.input, c.request), c.alone) << c.what;
    }
    pacer.frame_started(12.0, true);
    EXPECT_FALSE(pacer.due_for_wake_alone(12.1, false, std::nullopt)) << "the frame that settles an input";
}

TEST(FramePacing, NextFrameRequestMeansOneRefreshAfterTheFrameBegan) {
    using namespace std::chrono_literals;
    FramePacer pacer(0.5);  // long enough to tell "now" from "next refresh"
    begin_paced_frame(pacer, 0.0, false);
    request_next_frame();
    const std::optional<double> at = kit_request(0.0);
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at, 0.5, 0.05);
    begin_paced_frame(pacer, 0.0, false);
    EXPECT_EQ(repaint_deadline(), std::nullopt);
    set_frame_timing(RepaintClock::now(), std::chrono::duration<double>(k_hz60));
}

}  // namespace
}  // namespace korvane::ui
