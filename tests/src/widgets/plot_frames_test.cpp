// The lap channel plot in headless frames with a simulated mouse: hover, cursor line, zoom,
// pan and the way back to the whole lap.

#include <gtest/gtest.h>

#include <imgui.h>

#include <optional>
#include <vector>

#include "telemetry/catalogue.h"
#include "ui/look.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"
#include "widgets/plot.h"
#include "widgets/plot_lap.h"
#include "widgets/plot_small.h"

namespace korvane::widgets {
namespace {

float speed_of(const Sample& s) { return s.speed; }

std::vector<Sample> lap_of(int count) {
    std::vector<Sample> lap;
    for (int i = 0; i < count; ++i) {
        Sample s;
        s.distance = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.42f;
        s.time_ms = 1000 * i;
        s.speed = 100.0f + static_cast<float>(i);
        lap.push_back(s);
    }
    return lap;
}

const std::vector<ChannelSeries> speed_line{{"km/h", " km/h", &speed_of, 0x00B4FFFF, Better::HigherIsBetter}};
constexpr ui::Rgba8 cursor_grey{110, 110, 110, 110};

class LapPlotFrames : public ::testing::Test {
protected:
    // Draws the plot once; keeps its result and id.
    std::optional<float> draw(std::span<const Sample> lap, std::optional<float> cursor = std::nullopt,
                              std::span<const Sample> reference = {}) {
        std::optional<float> out;
        ui.frame([&] {
            out = lap_channel_plot("tel-speed", 220.0f, 0.0, 320.0, speed_line, lap, reference, cursor);
            id = ImGui::GetID("tel-speed");
        });
        return out;
    }
    PlotViewInfo info() const { return plot_view_info(id).value(); }
    // The pixel at a fraction of the data area.
    // A point at fractions of the range shown: the lap plot's fixed value range stands 3 px
    // inside its frame at the top and the bottom.
    ImVec2 at(float fx, float fy) const {
        ui::Rect a = info().area;
        return ImVec2(a.min.x + fx * a.width(), a.min.y + 3.0f + fy * (a.height() - 6.0f));
    }
    std::vector<const ui::DrawRecord*> cursor_lines() const {
        std::vector<const ui::DrawRecord*> out;
        for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Line)) {
            if (r->colour == cursor_grey) out.push_back(r);
        }
        return out;
    }
    void click(ImVec2 p) {
        ui.mouse(p, true);
        draw(lap);
        ui.mouse(p, false);
        draw(lap);
    }

    ui::testing::HeadlessUi ui;
    ImGuiID id = 0;
    std::vector<Sample> lap = lap_of(101);
};

TEST_F(LapPlotFrames, HoverGivesTheNearestSamplesPositionTheLineAndTheReadout) {
    draw(lap);
    ui.mouse(at(0.337f, 0.5f));
    std::optional<float> hover = draw(lap, 0.9f);
    ASSERT_TRUE(hover.has_value());
    EXPECT_EQ(*hover, lap[34].distance);
    // The line follows the pointer, not the cursor it was given.
    auto lines = cursor_lines();
    ASSERT_EQ(lines.size(), 1u);
    ui::Rect a = info().area;
    EXPECT_NEAR(lines[0]->rect.min.x, a.min.x + lap[34].distance * a.width(), 0.01f);
    EXPECT_NE(ui.find_text("34.0%"), nullptr);
    EXPECT_NE(ui.find_text("134.0 km/h"), nullptr);
    EXPECT_NE(ui.find_text("0:34.000"), nullptr);

    // Away from the plot: nothing returned, the cursor's line instead.
    ui.mouse_away();
    EXPECT_EQ(draw(lap, 0.9f), std::nullopt);
    lines = cursor_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->rect.min.x, a.min.x + lap[90].distance * a.width(), 0.01f);
    EXPECT_EQ(ui.find_text("34.0%"), nullptr);
}

TEST_F(LapPlotFrames, ALapOfOneSampleSnapsEverythingToIt) {
    std::vector<Sample> one = lap_of(1);
    draw(one);
    ui.mouse(at(0.95f, 0.3f));
    EXPECT_EQ(draw(one, 0.1f), 0.42f);
    ui.mouse_away();
    draw(one, 0.1f);
    auto lines = cursor_lines();
    ASSERT_EQ(lines.size(), 1u);
    ui::Rect a = info().area;
    EXPECT_NEAR(lines[0]->rect.min.x, a.min.x + 0.42f * a.width(), 0.01f);
}

TEST_F(LapPlotFrames, WithoutSamplesOnlyTheFrameLegendAndFitDraw) {
    std::vector<Sample> none;
    draw(none);
    ui.mouse(at(0.5f, 0.5f));
    EXPECT_EQ(draw(none, 0.5f), std::nullopt);
    EXPECT_TRUE(cursor_lines().empty());
    EXPECT_NE(ui.find_text("FIT"), nullptr);
    EXPECT_NE(ui.find_text("km/h"), nullptr);
    EXPECT_NE(ui.find_text("100%"), nullptr);
    EXPECT_EQ(ui.find_text("round the lap"), nullptr);
}

TEST_F(LapPlotFrames, ReferenceReadoutShowsTheGapToTheReference) {
    std::vector<Sample> ref = lap_of(101);
    for (Sample& s : ref) {
        s.time_ms -= 120;
        s.speed -= 4.0f;
    }
    draw(lap, std::nullopt, ref);
    ui.mouse(at(0.5f, 0.5f));
    draw(lap, std::nullopt, ref);
    const ui::DrawRecord* delta = ui.find_text("+0.120 s to the reference");
    ASSERT_NE(delta, nullptr);
    EXPECT_EQ(delta->colour, ui::builtin_alarm);
    EXPECT_NE(ui.find_text("ref 146.0"), nullptr);
    EXPECT_NE(ui.find_text("+4.0"), nullptr);
}

TEST_F(LapPlotFrames, ZoomThenFitRestoresTheExactViewOnTheNextFrame) {
    draw(lap);
    EXPECT_EQ(info().view, (PlotBounds{{0.0, 1.0}, {0.0, 320.0}}));
    EXPECT_TRUE(info().automatic);

    ui.mouse(at(0.25f, 0.5f));
    ui.wheel(2.0f);
    draw(lap);
    PlotBounds zoomed = info().view;
    EXPECT_FALSE(info().automatic);
    EXPECT_LT(zoomed.x.span(), 1.0);
    EXPECT_NEAR(zoomed.x.min + 0.25 * zoomed.x.span(), 0.25, 1e-3);  // the pointed value kept its place
    EXPECT_EQ(ui.find_text("100%"), nullptr);

    // A drag pans the zoomed view.
    ui::Rect a = info().area;
    ui.mouse(at(0.5f, 0.5f), true);
    draw(lap);
    ui.mouse(ImVec2(at(0.5f, 0.5f).x + 100.0f, at(0.5f, 0.5f).y), true);
    draw(lap);
    EXPECT_NEAR(info().view.x.min, zoomed.x.min - 100.0 / a.width() * zoomed.x.span(), 1e-4);
    ui.mouse(at(0.5f, 0.5f), false);
    draw(lap);

    // FIT stands above the traces, covering none of them.
    const auto fit_control = ui::find_control("FIT");
    ASSERT_TRUE(fit_control);
    EXPECT_LE(fit_control->max.y, a.min.y);
    EXPECT_GE(fit_control->min.x, a.min.x);
    const ImVec2 fit = fit_control->centre();
    ui.mouse(fit);
    draw(lap);
    click(fit);
    // The click is honoured on the frame after it.
    EXPECT_FALSE(info().automatic);
    draw(lap);
    EXPECT_EQ(info().view, (PlotBounds{{0.0, 1.0}, {0.0, 320.0}}));
    EXPECT_TRUE(info().automatic);
    EXPECT_NE(ui.find_text("0%"), nullptr);
    EXPECT_NE(ui.find_text("100%"), nullptr);
}

TEST_F(LapPlotFrames, DoubleClickReturnsToTheWholeLap) {
    draw(lap);
    ui.mouse(at(0.6f, 0.4f));
    ui.wheel(1.0f);
    draw(lap);
    ASSERT_FALSE(info().automatic);
    click(at(0.6f, 0.4f));
    EXPECT_FALSE(info().automatic);  // one click does not move the view
    click(at(0.6f, 0.4f));
    EXPECT_TRUE(info().automatic);
    EXPECT_EQ(info().view, (PlotBounds{{0.0, 1.0}, {0.0, 320.0}}));
}

TEST_F(LapPlotFrames, RightDragZoomsToTheBox) {
    draw(lap);
    ImGuiIO& io = ImGui::GetIO();  // the harness drives the left button only
    ui.mouse(at(0.2f, 0.2f));
    io.MouseDown[ImGuiMouseButton_Right] = true;
    draw(lap);
    ui.mouse(at(0.6f, 0.7f));
    draw(lap);
    EXPECT_TRUE(info().automatic);  // nothing moves until the button is let go
    io.MouseDown[ImGuiMouseButton_Right] = false;
    draw(lap);
    EXPECT_FALSE(info().automatic);
    EXPECT_NEAR(info().view.x.min, 0.2, 0.01);
    EXPECT_NEAR(info().view.x.max, 0.6, 0.01);
    EXPECT_NEAR(info().view.y.min, 320.0 * 0.3, 2.0);
    EXPECT_NEAR(info().view.y.max, 320.0 * 0.8, 2.0);
}

TEST(FixedRangePlot, LinesAtTheRangesEndsAreDrawnInsideTheFrame) {
    ui::testing::HeadlessUi ui;
    for (const bool fixed : {true, false}) {
        ImVec2 top, bottom;
        ui::Rect area;
        ui.frame([&] {
            PlotOptions o;
            o.height = 160.0f;
            o.include_x = PlotRange{0.0, 1.0};
            o.include_y = PlotRange{0.0, 100.0};
            o.fit_y = !fixed;
            Plot plot(fixed ? "fixed" : "fitted", o);
            const std::vector<PlotPoint> full{{0.0, 100.0}, {1.0, 100.0}};
            plot.line("throttle", full, ui::rgb(63, 208, 127), 2.0f);
            top = plot.to_pixels({0.5, 100.0});
            bottom = plot.to_pixels({0.5, 0.0});
            area = plot.area();
        });
        if (fixed) {
            // Full throttle and no throttle a few pixels inside the frame, not on its edge.
            EXPECT_GE(top.y, area.min.y + 2.5f);
            EXPECT_LE(bottom.y, area.max.y - 2.5f);
        } else {
            EXPECT_FLOAT_EQ(top.y, area.min.y);  // a fitted range still fills its frame
        }
    }
}

TEST(DocumentLinePlot, FitsItsDataUntilTheUserZooms) {
    ui::testing::HeadlessUi ui;
    std::vector<PlotPoint> pts{{0.0, 10.0}, {0.5, 30.0}, {1.0, 20.0}};
    ImGuiID id = 0;
    auto draw = [&] {
        ui.frame([&] {
            document_line_plot("lap speed", pts, ui::rgb(255, 165, 0));
            id = ImGui::GetID("yours");
        });
    };
    draw();
    draw();
    EXPECT_EQ(plot_view_info(id)->view, (PlotBounds{{0.0, 1.0}, {10.0, 30.0}}));
    // No legend, and the lap's per cent along the bottom.
    EXPECT_EQ(ui.find_text("lap speed"), nullptr);
    EXPECT_NE(ui.find_text("50%"), nullptr);
}

std::size_t count_of(const ui::testing::HeadlessUi& ui, ui::DrawRecord::Kind kind, ui::Rgba8 colour) {
    std::size_t n = 0;
    for (const ui::DrawRecord* r : ui.records(kind)) n += r->colour == colour;
    return n;
}

TEST(SmallPlots, EngineBandsAndPeakLinesAndAnEmptyFrictionCircle) {
    ui::testing::HeadlessUi ui;
    EngineCurves curves;
    curves.bands = {0.0f, 3.0f, 0.0f, 6.0f, -2.0f};
    curves.largest_band = 6.0f;
    curves.band_top = 500.0f;
    curves.torque = {{1000, 300}, {6000, 500}};
    curves.power = {{1000, 50}, {6000, 420}};
    curves.peak_power = PlotPoint{6000, 420};
    PlotOptions o;
    o.include_x = PlotRange{0, 9000};
    o.include_y = PlotRange{0, 600};
    o.fit_x = o.fit_y = false;
    ui.frame([&] {
        Plot plot("engine-curves", o);
        engine_curves_body(plot, curves);
    });
    // One bar per bin with time in it, the faint accent; one peak line (no peak torque).
    EXPECT_EQ(count_of(ui, ui::DrawRecord::Kind::Fill, ui::faded(ui::builtin_accent, 0.1f)), 2u);
    EXPECT_EQ(count_of(ui, ui::DrawRecord::Kind::Line, ui::faded(ui::builtin_accent, 0.5f)), 1u);
    EXPECT_NE(ui.find_text("torque · Nm"), nullptr);
    EXPECT_NE(ui.find_text("power · bhp"), nullptr);

    ui.frame([&] {
        Plot plot("friction", o);
        friction_circle_body(plot, 2.0, {});
    });
    EXPECT_EQ(count_of(ui, ui::DrawRecord::Kind::Line, ui::Rgba8{24, 24, 24, 24}), 2u);
    EXPECT_EQ(ui.find_text("g"), nullptr);  // nothing scattered, nothing in the legend
}

}  // namespace
}  // namespace korvane::widgets
