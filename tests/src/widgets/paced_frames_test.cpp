// The window's frame pacing with a widget that keeps animating, on the real clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ui/frame_pacing.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "widgets/meters.h"

namespace korvane::widgets {
namespace {

TEST(PacedFrames, AGlidingMeterDrawsNoMoreThanOneFramePerRefresh) {
    ui::testing::HeadlessUi ui;
    ui::FramePacer pacer(1.0 / 60.0);
    // A first-seen bar shows its target at once; from its second reading on it glides.
    ui.frame([] { meter("THROTTLE", 0.0f, "", ui::rgb(63, 208, 127)); });
    const auto t0 = std::chrono::steady_clock::now();
    auto clock = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    int frames = 0;
    double last = 0.0;
    while (clock() < 2.0 && frames < 10000) {
        const double now = clock();
        ui::begin_paced_frame(pacer, now, false);
        // A new reading every frame: the bar always has somewhere to glide to.
        const float throttle = static_cast<float>(std::fmod(now, 1.0));
        ui.frame([&] { meter("THROTTLE", throttle, "", ui::rgb(63, 208, 127)); },
                 static_cast<float>(std::max(now - last, 1e-6)));
        last = now;
        ++frames;
        for (;;) {
            const double at = clock();
            const ui::FrameWait wait = pacer.wait(at, false, ui::kit_request(at));
            if (wait.seconds <= 0.0) break;
            std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
        }
    }
    RecordProperty("frames", frames);
    EXPECT_LE(frames, 121);
    EXPECT_GE(frames, 60) << "the glide stopped asking for frames";
}

}  // namespace
}  // namespace korvane::widgets
