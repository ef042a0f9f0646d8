// Stacked lap plots: one plot area for the whole stack (the widest gutter), one height that
// fits the page in whole pixels, and never a plot too short for its labels and legend.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "telemetry/catalogue.h"
#include "ui/testing/headless.h"
#include "widgets/plot.h"
#include "widgets/plot_lap.h"
#include "widgets/plot_stack.h"

namespace korvane::widgets {
namespace {

float speed_of(const Sample& s) { return s.speed; }
float revs_of(const Sample& s) { return static_cast<float>(s.rpms); }
float steer_of(const Sample& s) { return s.steer; }
float gas_of(const Sample& s) { return s.gas * 100.0f; }
float brake_of(const Sample& s) { return s.brake * 100.0f; }

std::vector<Sample> lap_of(int count, float speed_offset = 0.0f) {
    std::vector<Sample> lap;
    for (int i = 0; i < count; ++i) {
        Sample s;
        s.distance = static_cast<float>(i) / static_cast<float>(count - 1);
        s.time_ms = 1000 * i;
        s.speed = 100.0f + speed_offset + static_cast<float>(i);
        s.rpms = 5000 + 20 * i;
        s.steer = 0.01f * static_cast<float>(i % 50) - 0.25f;
        s.gas = 0.5f;
        lap.push_back(s);
    }
    return lap;
}

const std::array<ChannelSeries, 1> speed_line{{{"km/h", " km/h", &speed_of, 0x00B4FFFF}}};
const std::array<ChannelSeries, 1> revs_line{{{"rpm", "", &revs_of, 0xFFA500FF}}};
const std::array<ChannelSeries, 1> steer_line{{{"steer", "", &steer_of, 0xFFA500FF}}};
const std::array<ChannelSeries, 2> pedal_lines{
    {{"throttle", " %", &gas_of, 0x3FD07FFF}, {"brake", " %", &brake_of, 0xFF3232FF}}};
constexpr ui::Rgba8 cursor_grey{110, 110, 110, 110};

// Ranges whose y labels are of very different widths ("-1.0" against "14000").
const std::array<StackedLapPlot, 3> stack_plots{{{"SPEED", "speed", 0.0, 320.0, speed_line},
                                                 {"STEER", "steer", -1.0, 1.0, steer_line},
                                                 {"REVS", "revs", 0.0, 14000.0, revs_line}}};

std::vector<const ui::DrawRecord*> cursor_lines(const ui::testing::HeadlessUi& ui) {
    std::vector<const ui::DrawRecord*> out;
    for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Line)) {
        if (r->colour == cursor_grey) out.push_back(r);
    }
    return out;
}

TEST(PlotStack, OneHeightInWholePixelsThatFitsOrTheLeastThatReads) {
    const struct {
        float available;
        std::size_t plots;
        float chrome, least, most;
        float h;
    } cases[] = {
        {900, 5, 40, 90, 240, 140},       // (900 − 200) / 5
        {1000, 3, 52, 90, 300, 281},      // 333.3 − 52, down to a whole pixel
        {3000, 2, 40, 90, 240, 240},      // at most the tallest
        {400, 5, 40, 90, 240, 90},        // too small: the least, and the page scrolls
        {0, 3, 40, 90, 240, 90},
        {-50, 3, 40, 90, 240, 90},
        {std::nanf(""), 3, 40, 90, 240, 90},
        {600, 0, 40, 90, 240, 240},       // no plots: one plot's share
        {900, 5, std::nanf(""), 90, 240, 90},
        {900, 5, 40, 300, 240, 300},      // the least wins over the most
    };
    for (const auto& c : cases) {
        const float h = stack_plot_height(c.available, c.plots, c.chrome, c.least, c.most);
        EXPECT_FLOAT_EQ(h, c.h) << c.available << " / " << c.plots;
        EXPECT_EQ(h, std::floor(h)) << "whole pixels keep the layout still from frame to frame";
    }
}

TEST(PlotStack, EveryPlotOfTheStackHasTheSameDataAreaAndTheCursorOneX) {
    ui::testing::HeadlessUi ui(ImVec2(1280, 900));
    const std::vector<Sample> lap = lap_of(201);
    std::array<ImGuiID, 3> ids{};
    auto ids_now = [&] {
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = ImGui::GetID(stack_plots[i].id.data());
    };
    // Alone, each plot's y labels take their own room: the fault a stack mends.
    ui.frame([&] {
        for (const StackedLapPlot& p : stack_plots) lap_channel_plot(p.id, 150.0f, p.y_min, p.y_max, p.lines, lap, {}, 0.61f);
        ids_now();
    });
    EXPECT_NE(plot_view_info(ids[1])->area.min.x, plot_view_info(ids[2])->area.min.x);
    float widest_alone = 0.0f;
    for (ImGuiID id : ids) widest_alone = std::max(widest_alone, plot_view_info(id)->area.min.x);

    const LapStack stack{lap, {}, 0.61f, 800.0f};
    ui.frame([&] {
        lap_plot_stack(stack_plots, stack);
        ids_now();
    });
    const ui::Rect first = plot_view_info(ids[0])->area;
    for (ImGuiID id : ids) {
        const ui::Rect a = plot_view_info(id)->area;
        EXPECT_EQ(a.min.x, first.min.x);
        EXPECT_EQ(a.max.x, first.max.x);
    }
    const std::vector<const ui::DrawRecord*> lines = cursor_lines(ui);
    ASSERT_EQ(lines.size(), 3u);
    for (const ui::DrawRecord* l : lines) EXPECT_EQ(l->rect.min.x, lines[0]->rect.min.x) << "61 % is one x on every plot";
    // The widest gutter is the one taken (the panels stand their margin further in).
    EXPECT_EQ(first.min.x, widest_alone + panel_margins(PanelSize::Tight).x);
}

TEST(PlotStack, TheStackRealignsInTheFrameAfterOnePlotIsZoomed) {
    ui::testing::HeadlessUi ui(ImVec2(1280, 900));
    const std::vector<Sample> lap = lap_of(201);
    const LapStack stack{lap, {}, std::nullopt, 800.0f};
    std::array<ImGuiID, 3> ids{};
    auto draw = [&] {
        lap_plot_stack(stack_plots, stack);
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = ImGui::GetID(stack_plots[i].id.data());
    };
    ui.frame(draw);
    // Zoom the steering plot hard on its y axis (its labels get more decimals, wider).
    const ui::Rect steer = plot_view_info(ids[1])->area;
    ui.mouse(ImVec2(steer.min.x - 6.0f, (steer.min.y + steer.max.y) * 0.5f));
    for (int i = 0; i < 20; ++i) {
        ui.wheel(2.0f);
        ui.frame(draw);
    }
    ui.mouse_away();
    ui.frame(draw);
    ASSERT_FALSE(plot_view_info(ids[1])->automatic) << "zoomed";
    const float left = plot_view_info(ids[0])->area.min.x;
    EXPECT_GT(left, steer.min.x) << "the zoomed plot's longer labels widen every plot's gutter";
    for (ImGuiID id : ids) EXPECT_EQ(plot_view_info(id)->area.min.x, left);
}

TEST(PlotStack, ZoomingOnePlotAlongTheLapZoomsThemAllAndFittingOneFitsThemAll) {
    ui::testing::HeadlessUi ui(ImVec2(1280, 900));
    const std::vector<Sample> lap = lap_of(201);
    const LapStack stack{lap, {}, 0.61f, 800.0f};
    std::array<ImGuiID, 3> ids{};
    auto draw = [&] {
        lap_plot_stack(stack_plots, stack);
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = ImGui::GetID(stack_plots[i].id.data());
    };
    ui.frame(draw);
    const ui::Rect middle = plot_view_info(ids[1])->area;
    ui.mouse(ImVec2(middle.min.x + 0.6f * middle.width(), (middle.min.y + middle.max.y) * 0.5f));
    ui.wheel(3.0f);
    ui.frame(draw);
    ui.mouse_away();
    ui.frame(draw);
    const PlotRange zoomed = plot_view_info(ids[1])->view.x;
    EXPECT_LT(zoomed.span(), 0.9);
    for (ImGuiID id : ids) EXPECT_EQ(plot_view_info(id)->view.x, zoomed);
    const std::vector<const ui::DrawRecord*> lines = cursor_lines(ui);
    ASSERT_EQ(lines.size(), 3u);
    for (const ui::DrawRecord* l : lines) EXPECT_EQ(l->rect.min.x, lines[0]->rect.min.x) << "61 % at one x, zoomed";

    // A double click on the last plot: the whole lap on every plot.
    const ui::Rect last = plot_view_info(ids[2])->area;
    const ImVec2 at(last.min.x + 0.3f * last.width(), (last.min.y + last.max.y) * 0.5f);
    for (int i = 0; i < 2; ++i) {
        ui.mouse(at, true);
        ui.frame(draw);
        ui.mouse(at, false);
        ui.frame(draw);
    }
    ui.mouse_away();
    ui.frame(draw);
    ui.frame(draw);
    for (ImGuiID id : ids) EXPECT_EQ(plot_view_info(id)->view.x, (PlotRange{0.0, 1.0}));
}

TEST(PlotStack, APlotNeverGetsLessThanItsLabelsAndLegendNeed) {
    // 1100 × 700 leaves about 300 px for five plots: each keeps its readable height instead.
    ui::testing::HeadlessUi ui(ImVec2(1100, 700));
    const std::vector<Sample> lap = lap_of(201);
    const std::vector<Sample> reference = lap_of(201, -3.0f);
    const std::array<StackedLapPlot, 3> plots{{{"SPEED", "speed", 0.0, 320.0, speed_line},
                                               {"PEDALS", "pedals", 0.0, 100.0, pedal_lines},
                                               {"REVS", "revs", 0.0, 14000.0, revs_line}}};
    const LapStack stack{lap, reference, std::nullopt, 120.0f};
    LapStackDrawn drawn;
    std::array<ImGuiID, 3> ids{};
    ui.frame([&] {
        drawn = lap_plot_stack(plots, stack);
        ids = {ImGui::GetID("speed"), ImGui::GetID("pedals"), ImGui::GetID("revs")};
    });
    // throttle, brake and the reference
    EXPECT_EQ(drawn.plot_height, lap_plot_min_height(3));
    EXPECT_GE(drawn.plot_height, 90.0f);
    // The legend stands in the strip above the traces, clear of them and of FIT, inside the panel.
    const ui::Rect pedals = plot_view_info(ids[1])->area;
    const ui::DrawRecord* fit = nullptr;
    for (const ui::DrawRecord* r : ui.texts()) {
        if (r->text == "FIT" && r->rect.max.y <= pedals.min.y && r->rect.min.y >= pedals.min.y - 24.0f) fit = r;
    }
    ASSERT_NE(fit, nullptr);
    for (const char* name : {"throttle", "brake", "reference"}) {
        const ui::DrawRecord* t = nullptr;
        for (const ui::DrawRecord* r : ui.texts()) {
            if (r->text == name && r->rect.min.y >= pedals.min.y - 24.0f && t == nullptr) t = r;
        }
        ASSERT_NE(t, nullptr) << name;
        EXPECT_LE(t->rect.max.y, pedals.min.y) << name << ": above the traces";
        EXPECT_GT(t->rect.min.x, fit->rect.max.x) << name;
        EXPECT_LE(t->rect.max.x, pedals.max.x) << name;
    }
    // The y labels of each plot do not overprint each other (REVS's five-digit ones included).
    for (ImGuiID id : ids) {
        std::vector<const ui::DrawRecord*> labels;
        const ui::Rect area = plot_view_info(id)->area;
        for (const ui::DrawRecord* r : ui.texts()) {
            if (r->rect.max.x <= area.min.x && r->rect.min.y >= area.min.y - 8.0f && r->rect.max.y <= area.max.y + 8.0f)
                labels.push_back(r);
        }
        ASSERT_GE(labels.size(), 2u);
        for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GE(labels[i - 1]->rect.min.y, labels[i]->rect.max.y + 2.0f);
    }
}

TEST(PlotStack, ALegendTooWideForTheStripAboveStandsInItsBoxInside) {
    ui::testing::HeadlessUi ui;
    const std::vector<Sample> lap = lap_of(101);
    const std::vector<Sample> reference = lap_of(101, -5.0f);
    ui.frame([&] {
        ImGui::BeginChild("narrow", ImVec2(200.0f, 300.0f));
        lap_channel_plot("pedals", 200.0f, 0.0, 100.0, pedal_lines, lap, reference, std::nullopt);
        ImGui::EndChild();
    });
    const ui::DrawRecord* t = ui.find_text("reference");
    ASSERT_NE(t, nullptr);
    const ui::DrawRecord* fit = ui.find_text("FIT");
    ASSERT_NE(fit, nullptr);
    EXPECT_GT(t->rect.min.y, fit->rect.max.y) << "below the strip, in the box over the data";
}

TEST(PlotStack, TheReferenceLapHasItsOwnColourAndALegendEntry) {
    ui::testing::HeadlessUi ui;
    const std::vector<Sample> lap = lap_of(101);
    const std::vector<Sample> reference = lap_of(101, -5.0f);
    ui.frame([&] { lap_channel_plot("pedals", 200.0f, 0.0, 100.0, pedal_lines, lap, reference, std::nullopt); });
    ASSERT_NE(ui.find_text(reference_key), nullptr);
    for (const ChannelSeries& line : pedal_lines) EXPECT_NE(reference_line_colour(), series_colour(line)) << line.name;
    ui.frame([&] { lap_channel_plot("pedals", 200.0f, 0.0, 100.0, pedal_lines, lap, {}, std::nullopt); });
    EXPECT_EQ(ui.find_text(reference_key), nullptr) << "no reference, no entry";
}

}  // namespace
}  // namespace korvane::widgets
