// What the FFB screen shows for a reading, the last lap and the ring: the wheel's turn and
// spokes, clipping, the inputs, the feel meters, the last lap's lines and the steering trace.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "screens/ffb/ffb_figures.h"
#include "ui/look.h"

namespace korvane {
namespace {

constexpr float k_degree = std::numbers::pi_v<float> / 180.0f;

TEST(FfbWheel, TurnKeptToFullLockAndTheLockTextNot) {
    struct Case {
        float steer;
        float degrees;
        const char* text;
    } cases[] = {
        {0.0f, 0.0f, "+0 % of lock"},
        {0.25f, 27.9f, "+25 % of lock"},
        {-0.5f, -55.8f, "-50 % of lock"},
        {1.3f, 111.6f, "+130 % of lock"},
        {-2.0f, -111.6f, "-200 % of lock"},
        {-0.004f, -0.4464f, "+0 % of lock"},  // never "-0"
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(wheel_turn(c.steer), c.degrees * k_degree, 1e-5f) << c.steer;
        EXPECT_EQ(lock_text(c.steer), c.text) << c.steer;
    }
    EXPECT_EQ(wheel_turn(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(FfbWheel, SpokeEndsAndColour) {
    const WheelPoint c{100.0f, 200.0f};
    struct Case {
        float turn;
        std::array<WheelPoint, 3> ends;
    } cases[] = {
        // No turn: the first spoke straight up, the others 120° round clockwise on screen.
        {0.0f, {{{100.0f, 137.0f}, {100.0f + 63.0f * std::cos(std::numbers::pi_v<float> / 6.0f), 231.5f},
                 {100.0f - 63.0f * std::cos(std::numbers::pi_v<float> / 6.0f), 231.5f}}}},
        // A quarter turn to the right: the first spoke points right.
        {std::numbers::pi_v<float> / 2.0f,
         {{{163.0f, 200.0f}, {100.0f - 31.5f, 200.0f + 63.0f * std::cos(std::numbers::pi_v<float> / 6.0f)},
           {100.0f - 31.5f, 200.0f - 63.0f * std::cos(std::numbers::pi_v<float> / 6.0f)}}}},
    };
    for (const Case& k : cases) {
        const std::array<WheelPoint, 3> got = spoke_ends(c, k_wheel_radius, k.turn);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i].x, k.ends[i].x, 1e-3f) << k.turn << " spoke " << i;
            EXPECT_NEAR(got[i].y, k.ends[i].y, 1e-3f) << k.turn << " spoke " << i;
        }
    }
    // Straight 0,135,191 at alpha 191, premultiplied.
    EXPECT_EQ(spoke_colour(ui::builtin_accent), (ui::Rgba8{0, 101, 143, 191}));
    EXPECT_EQ(spoke_colour(ui::rgb(255, 255, 255)), (ui::Rgba8{143, 143, 143, 191}));
}

TEST(FfbGain, ClippingOnlyAboveOne) {
    struct Case {
        float output;
        bool clipping;
        float fraction;
        const char* text;
    } cases[] = {
        {0.45f, false, 0.45f, "45 %"},
        {1.0f, false, 1.0f, "100 %"},
        {1.02f, true, 1.0f, "102 %"},
        {0.0f, false, 0.0f, "0 %"},
    };
    for (const Case& c : cases) {
        const GainFigures g = gain_figures(c.output);
        EXPECT_EQ(g.clipping, c.clipping) << c.output;
        EXPECT_FLOAT_EQ(g.fraction, c.fraction) << c.output;
        EXPECT_EQ(g.output_text, c.text) << c.output;
    }
}

// The newest reading alone said "not clipping" seconds after the wheel clipped: the test is
// over the ring's last 10 s, and says how much of it clipped.
TEST(FfbGain, ClippingJudgedOverTheLastTenSeconds) {
    struct Case {
        float output;
        ClipWindow window;
        bool clipping;
        const char* share;
    } cases[] = {
        {0.8f, {625, 75}, true, "clipped 12 % of the last 10 s"},
        {0.8f, {625, 2}, true, "clipped under 1 % of the last 10 s"},
        {0.8f, {625, 0}, false, ""},
        {1.02f, {625, 0}, true, ""},  // the newest reading is in the window too
        {1.02f, {}, true, ""},         // no window yet: the newest decides
    };
    for (const Case& c : cases) {
        const GainFigures g = gain_figures(c.output, c.window);
        EXPECT_EQ(g.clipping, c.clipping) << c.window.clipped;
        EXPECT_EQ(g.clipping_now, c.output > 1.0f);
        EXPECT_EQ(g.share_text, c.share) << c.window.clipped;
    }

    // Counted over the newest 625 measured samples of the ring only.
    SampleRing ring;
    for (int i = 0; i < 1000; ++i) {
        Sample s;
        s.detail.measured = true;
        s.detail.ffb = i < 375 ? 1.3f : (i % 25 == 0 ? -1.1f : 0.6f);
        ring.push(s);
    }
    const ClipWindow w = clip_window(ring);
    EXPECT_EQ(w.samples, 625u);
    EXPECT_EQ(w.clipped, 25u);
}

TEST(FfbFeel, FrontAxleShareSlipColoursAndLateralLoad) {
    struct Share {
        std::array<float, 4> loads;
        float share;
    } shares[] = {
        {{0, 0, 0, 0}, 0.0f},
        {{3000, 3000, 2000, 2000}, 0.6f},
        {{0.2f, 0.2f, 0.0f, 0.0f}, 0.4f},  // under 1 in all: divided by 1
    };
    for (const Share& s : shares) EXPECT_FLOAT_EQ(front_axle_share(s.loads), s.share);

    struct Slip {
        float front;
        float rear;
        Tone front_tone;
        Tone rear_tone;
        const char* front_text;
    } slips[] = {
        {0.20f, 0.10f, Tone::Warning, Tone::Good, "0.20"},
        {0.15f, 0.10f, Tone::Good, Tone::Good, "0.15"},
        {0.10f, 0.25f, Tone::Good, Tone::Warning, "0.10"},
        {1.6f, 1.6f, Tone::Good, Tone::Good, "1.60"},
    };
    for (const Slip& s : slips) {
        Reading r;
        r.car.wheel_load = {3000, 3000, 2000, 2000};
        r.car.wheel_slip = {s.front, s.front, s.rear, s.rear};
        const auto m = feel_meters(r);
        EXPECT_EQ(m[0].label, "WEIGHT ON THE FRONT AXLE");
        EXPECT_EQ(m[0].text, "60 %");
        EXPECT_EQ(m[1].tone, s.front_tone) << s.front << " " << s.rear;
        EXPECT_EQ(m[2].tone, s.rear_tone) << s.front << " " << s.rear;
        EXPECT_EQ(m[1].text, s.front_text);
        EXPECT_LE(m[1].fraction, 1.0f);
    }

    Reading r;
    r.car.acc_g = {-4.5f, 0.0f, 0.0f};
    MeterFigure lateral = lateral_load(r);
    EXPECT_FLOAT_EQ(lateral.fraction, -1.0f);
    EXPECT_EQ(lateral.text, "-4.50 g");
    r.car.acc_g[0] = 1.5f;
    lateral = lateral_load(r);
    EXPECT_FLOAT_EQ(lateral.fraction, 0.5f);
    EXPECT_EQ(lateral.text, "+1.50 g");
}

TEST(FfbLines, InputsAndTheLastLap) {
    Reading r;
    r.car.steer_angle = -0.123f;
    r.car.throttle = 0.875f;
    r.car.brake = 0.0f;
    r.car.clutch = 1.0f;
    const auto input = input_lines(r);
    EXPECT_EQ(input[0].value.text, "-0.12");
    EXPECT_EQ(input[1].value.text, "88 %");
    EXPECT_EQ(input[2].value.text, "0 %");
    EXPECT_EQ(input[3].value.text, "100 %");

    LapRecord lap;
    lap.steering_smoothness = 82.4f;
    lap.peak_lat_g = 2.345f;
    lap.max_steering_over_rotation = 14.6f;  // degrees
    lap.understeer_count = 3;
    lap.oversteer_count = 2;
    lap.scrubbing_incidents = 5;
    const auto lines = last_lap_lines(lap);
    const std::vector<std::pair<std::string_view, std::string>> expected{
        {"STEERING SMOOTHNESS", "82 %"}, {"PEAK LATERAL", "2.35 g"}, {"PEAK OVER-ROTATION", "15°"},
        {"UNDERSTEER", "3"},            {"WHEELSPIN", "2"},          {"SCRUBBING", "5"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].caption, expected[i].first);
        EXPECT_EQ(lines[i].value.text, expected[i].second) << expected[i].first;
    }
}

// A ring of `count` samples running from `from` over `laps` laps, steering following the lap.
SampleRing ring_over(std::size_t count, float laps, float from = 0.0f) {
    SampleRing ring;
    for (std::size_t i = 0; i < count; ++i) {
        Sample s;
        const float along = from + laps * static_cast<float>(i) / static_cast<float>(count - 1);
        s.distance = along <= 1.0f ? along : along - 1.0f;
        s.steer = s.distance - 0.5f;
        s.time_ms = static_cast<std::int32_t>(i);
        ring.push(s);
    }
    return ring;
}

TEST(FfbHistory, ThinningTheRing) {
    // 600 samples: plotted whole.
    EXPECT_EQ(thinned_ring(ring_over(600, 0.3f)).size(), 600u);
    // 601 over one lap, one in each of the 601 buckets from 0 to 600: all of them kept.
    SampleRing one_lap;
    for (int i = 0; i <= 600; ++i) {
        Sample s;
        s.distance = i == 600 ? 1.0f : (static_cast<float>(i) + 0.5f) / 600.0f;
        one_lap.push(s);
    }
    EXPECT_EQ(thinned_ring(one_lap).size(), 601u);
    // Two samples a bucket over the lap: one of each pair.
    SampleRing doubled;
    for (int i = 0; i < 1200; ++i) {
        Sample s;
        s.distance = (static_cast<float>(i / 2) + 0.25f + 0.5f * static_cast<float>(i % 2)) / 600.0f;
        s.time_ms = i;
        doubled.push(s);
    }
    const std::vector<Sample> halved = thinned_ring(doubled);
    ASSERT_EQ(halved.size(), 600u);
    EXPECT_EQ(halved[1].time_ms, 2) << "the first sample of each bucket";
    // A single sample, and none.
    EXPECT_EQ(thinned_ring(ring_over(1, 0.0f)).size(), 1u);
    EXPECT_TRUE(thinned_ring(SampleRing()).empty());
    // A full ring over about two laps: about 600 a lap.
    const std::vector<Sample> two_laps = thinned_ring(ring_over(9000, 1.9f, 0.05f));
    EXPECT_GE(two_laps.size(), 1130u);
    EXPECT_LE(two_laps.size(), 1142u);
    EXPECT_EQ(two_laps.front().time_ms, 0);
}

TEST(FfbHistory, TheTraceBreaksWhereItCrossesTheLine) {
    std::vector<Sample> samples = thinned_ring(ring_over(9000, 1.9f, 0.05f));
    const std::size_t before = samples.size();
    break_at_the_line(samples);
    ASSERT_EQ(samples.size(), before + 1) << "one crossing, one break";
    std::size_t gaps = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isnan(samples[i].distance)) continue;
        ++gaps;
        ASSERT_GT(i, 0u);
        ASSERT_LT(i + 1, samples.size());
        EXPECT_GT(samples[i - 1].distance, 0.99f);
        EXPECT_LT(samples[i + 1].distance, 0.01f);
    }
    EXPECT_EQ(gaps, 1u);

    // A small step back is noise, not the line.
    std::vector<Sample> jitter(3);
    jitter[0].distance = 0.40f;
    jitter[1].distance = 0.39f;
    jitter[2].distance = 0.41f;
    break_at_the_line(jitter);
    EXPECT_EQ(jitter.size(), 3u);
}

}  // namespace
}  // namespace korvane
