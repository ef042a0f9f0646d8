#include "screens/analysis/map_figures.h"
#include "screens/analysis/all_channels_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "src/screens/analysis/analysis_laps.h"

namespace korvane {
namespace {

using testing::lap_data;

std::string value_of(const std::vector<CaptionValue>& rows, std::string_view caption) {
    for (const CaptionValue& r : rows) {
        if (r.caption == caption) return r.value;
    }
    return "(none)";
}

std::vector<std::string> captions_of(const std::vector<CaptionValue>& rows) {
    std::vector<std::string> out;
    for (const CaptionValue& r : rows) out.push_back(r.caption);
    return out;
}

TEST(MapPage, PanelWidthAndMapHeight) {
    struct Case {
        float available;
        float width;
        float height;
    };
    const Case cases[] = {{1000.0f, 670.0f, 966.0f}, {600.0f, 360.0f, 566.0f}, {200.0f, 360.0f, 286.0f},
                          {700.0f, 370.0f, 666.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(map_track_panel_width(c.available), c.width) << c.available;
        EXPECT_FLOAT_EQ(map_height(c.available), c.height) << c.available;
    }
}

TEST(AllChannelsPage, MapHeightAndTheColumn) {
    struct Case {
        float plot;
        float map;
    };
    const Case cases[] = {{240.0f, 524.0f}, {56.0f, 156.0f}, {132.0f, 308.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(all_channels_map_height(c.plot), c.map) << c.plot;
    EXPECT_FLOAT_EQ(speed_pedals_width(1200.0f), 860.0f);
    // Each plot keeps its own range whatever the lap's values.
    const std::span<const FixedPlot> plots = fixed_plots();
    ASSERT_EQ(plots.size(), 5u);
    EXPECT_EQ(plots[0].title, "SPEED");
    EXPECT_EQ(plots[0].highest, 320.0);
    EXPECT_EQ(plots[4].title, "REVS");
    EXPECT_EQ(plots[4].highest, 14000.0);
    TelemetryPoint p;
    p.gas = 0.5f, p.rpms = 7000;
    EXPECT_FLOAT_EQ(plots[1].lines[0].value(p), 50.0f);
    EXPECT_FLOAT_EQ(plots[4].lines[0].value(p), 7000.0f);
}

// How far apart two colours are, channel by channel at most.
int colour_gap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {24, 16, 8}) gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
}

TEST(AllChannelsPage, ColoursTellTheLinesApartAndThePedalsMatchTraces) {
    const std::span<const FixedPlot> plots = fixed_plots();
    for (const FixedPlot& plot : plots) {
        for (std::size_t i = 1; i < plot.lines.size(); ++i)
            EXPECT_GE(colour_gap(plot.lines[0].colour, plot.lines[i].colour), 120) << plot.title << " " << plot.lines[i].name;
    }
    // The pedals are one colour pair wherever they are drawn.
    const ChannelEntry* pedals = nullptr;
    for (const ChannelEntry& e : channel_catalogue())
        if (e.title == "PEDALS") pedals = &e;
    ASSERT_NE(pedals, nullptr);
    ASSERT_EQ(plots[1].title, "PEDALS");
    EXPECT_EQ(plots[1].lines[0].colour, pedals->series[0].colour);
    EXPECT_EQ(plots[1].lines[1].colour, pedals->series[1].colour);
}

TEST(MapPage, WhereReadsTheSectionAndTheCorner) {
    const std::vector<TrackSection> sections{{"Parabolica", 0.95f, 0.02f}, {"Lesmo", 0.3f, 0.4f}};
    CornerFigures right;
    right.number = 11;
    right.positive_side = true;
    CornerFigures left;
    left.number = 3;
    struct Case {
        float at;
        const CornerFigures* corner;
        const char* where;
    };
    const Case cases[] = {
        {0.999f, nullptr, "Parabolica"},          // a section over the line
        {0.999f, &right, "T11 → · Parabolica"},
        {0.35f, &left, "T3 ← · Lesmo"},
        {0.6f, &left, "T3 ←"},
        {0.6f, nullptr, "between corners"},
    };
    for (const Case& c : cases) EXPECT_EQ(where_on_track(c.at, sections, c.corner), c.where) << c.at;

    std::vector<CornerFigures> corners(2);
    corners[0].start = 0.1f, corners[0].end = 0.2f;
    corners[1].start = 0.204f, corners[1].end = 0.3f;
    EXPECT_EQ(corner_at(corners, 0.202f), nullptr);  // the gap between them
    EXPECT_EQ(corner_at(corners, 0.2f), &corners[0]);
    EXPECT_EQ(corner_at(corners, 0.204f), &corners[1]);
}

CircuitLine measured_road(std::uint8_t side) {
    CircuitLine road;
    road.side = side;
    for (int i = 0; i <= 10; ++i) {
        CircuitPoint p;
        p.distance = static_cast<float>(i) * 100.0f;  // a 1000 m lap
        p.has_widths = i == 5 ? 0 : 1;
        p.w1 = 4.0f;
        p.w2 = static_cast<float>(i);
        road.points.push_back(p);
    }
    return road;
}

TEST(MapPage, RoadWidthAtTheFirstPointAtOrPastTheCursor) {
    const CircuitLine road = measured_road(1);
    struct Case {
        float at;
        std::optional<float> width;
    };
    const Case cases[] = {
        {0.0f, 4.0f},   {0.25f, 7.0f}, {0.3f, 7.0f},  // 300 m: that point itself
        {1.3f, 7.0f},   {-0.7f, 7.0f},              // taken round the lap
        {0.45f, std::nullopt},                      // the point there has no widths
        {0.999f, 14.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(road_width_at(road, c.at), c.width) << c.at;
    CircuitLine one;
    one.points.resize(1);
    EXPECT_EQ(road_width_at(one, 0.5f), std::nullopt);
    EXPECT_EQ(road_width_at(CircuitLine{}, 0.5f), std::nullopt);
}

TEST(MapPage, AtTheCursorRows) {
    LapData lap = lap_data(4, 90000, true, 11);
    TelemetryPoint& s = lap.telemetry_trace[5];  // at 0.5
    s.speed = 201.6f, s.gear = -1, s.rpms = 7012, s.gas = 0.333f, s.brake = 0.0f, s.steer = -0.25f;
    s.lat_g = 1.234f, s.lon_g = -0.5f, s.slip_avg = 0.126f, s.time_ms = 61234;
    const CircuitLine road = measured_road(0);
    MapInputs in;
    in.samples = lap.telemetry_trace;
    in.road = &road;
    const std::vector<CaptionValue> rows = at_the_cursor_rows(in, 0.52f);
    EXPECT_EQ(captions_of(rows),
              (std::vector<std::string>{"ROUND THE LAP", "WHERE", "SPEED", "GEAR", "RPM", "THROTTLE", "BRAKE",
                                        "STEERING", "LATERAL", "LONGITUDINAL", "SLIP", "ROAD HERE", "ROAD EDGES",
                                        "INTO THE LAP"}));
    EXPECT_EQ(value_of(rows, "ROUND THE LAP"), "52.0 %");
    EXPECT_EQ(value_of(rows, "WHERE"), "between corners");
    EXPECT_EQ(value_of(rows, "SPEED"), "202 km/h");
    EXPECT_EQ(value_of(rows, "GEAR"), "0");
    EXPECT_EQ(value_of(rows, "RPM"), "7012");
    EXPECT_EQ(value_of(rows, "THROTTLE"), "33 %");
    EXPECT_EQ(value_of(rows, "BRAKE"), "0 %");
    EXPECT_EQ(value_of(rows, "STEERING"), "-25 %");
    EXPECT_EQ(value_of(rows, "LATERAL"), "+1.23 g");
    EXPECT_EQ(value_of(rows, "LONGITUDINAL"), "-0.50 g");
    EXPECT_EQ(value_of(rows, "SLIP"), "0.13");
    EXPECT_EQ(value_of(rows, "ROAD HERE"), "10.0 m wide");  // 520 m: the point at 600 m
    EXPECT_EQ(value_of(rows, "ROAD EDGES"), "after one full lap");
    EXPECT_EQ(value_of(rows, "INTO THE LAP"), "1:01.234");

    // Once the side is known the edges can be drawn: no note. A road without widths: no rows.
    const CircuitLine sided = measured_road(2);
    in.road = &sided;
    EXPECT_EQ(value_of(at_the_cursor_rows(in, 0.52f), "ROAD EDGES"), "(none)");
    CircuitLine bare = measured_road(0);
    for (CircuitPoint& p : bare.points) p.has_widths = 0;
    in.road = &bare;
    const std::vector<CaptionValue> plain = at_the_cursor_rows(in, 0.52f);
    EXPECT_EQ(value_of(plain, "ROAD HERE"), "(none)");
    EXPECT_EQ(value_of(plain, "ROAD EDGES"), "(none)");

    in.samples = {};
    EXPECT_TRUE(at_the_cursor_rows(in, 0.5f).empty());
}

TEST(MapPage, ShapeOfTheLap) {
    LapData lap = lap_data(7, 83456, true, 600);
    for (std::size_t i = 0; i < 600; ++i) lap.telemetry_trace[i].gas = i < 450 ? 0.98f : 0.979f;
    for (std::size_t i = 0; i < 60; ++i) lap.telemetry_trace[i].brake = 0.06f;
    lap.track_length_m = 0.0f;
    MapInputs in;
    in.samples = lap.telemetry_trace;
    in.corners.resize(12);
    for (std::size_t i = 0; i < 5; ++i) in.corners[i].positive_side = true;
    in.sector_marks = {0.3f, 0.6f};
    in.lap = &lap;
    const CircuitLine road = measured_road(1);
    in.road = &road;
    std::vector<CaptionValue> rows = lap_shape_rows(in);
    EXPECT_EQ(captions_of(rows), (std::vector<std::string>{"CORNERS", "LEFT / RIGHT", "SECTORS", "ROAD, TYPICALLY",
                                                           "FULL THROTTLE", "ON THE BRAKES", "LAP", "TIME"}));
    EXPECT_EQ(value_of(rows, "CORNERS"), "12");
    EXPECT_EQ(value_of(rows, "LEFT / RIGHT"), "7 / 5");
    EXPECT_EQ(value_of(rows, "SECTORS"), "3");
    EXPECT_EQ(value_of(rows, "ROAD, TYPICALLY"), "10.0 m wide");  // 4 + 6, the upper middle of ten
    EXPECT_EQ(value_of(rows, "FULL THROTTLE"), "75 %");  // as every page measures it: 98 % open counts
    EXPECT_EQ(value_of(rows, "ON THE BRAKES"), "10 %");
    EXPECT_EQ(value_of(rows, "LAP"), "7");
    EXPECT_EQ(value_of(rows, "TIME"), "1:23.456");
    lap.track_length_m = 5793.4f;
    EXPECT_EQ(value_of(lap_shape_rows(in), "TRACK LENGTH"), "5793 m");

    // Nothing at all: counted on one sample, one sector.
    const std::vector<CaptionValue> empty = lap_shape_rows(MapInputs{});
    EXPECT_EQ(captions_of(empty), (std::vector<std::string>{"CORNERS", "LEFT / RIGHT", "SECTORS", "FULL THROTTLE",
                                                            "ON THE BRAKES"}));
    EXPECT_EQ(value_of(empty, "LEFT / RIGHT"), "0 / 0");
    EXPECT_EQ(value_of(empty, "SECTORS"), "1");
    EXPECT_EQ(value_of(empty, "FULL THROTTLE"), "0 %");
}

TEST(MapInputs, WhatEachTabHandsTheMap) {
    const LapData picked = [] {
        LapData l = lap_data(3, 90000, true, 40);
        l.sectors = {30000, 30000, 30000};
        for (std::size_t i = 0; i < l.telemetry_trace.size(); ++i) {
            l.telemetry_trace[i].x = static_cast<float>(i) * 10.0f;  // driving along +x
            l.telemetry_trace[i].time_ms = static_cast<std::int32_t>(i) * 2308;
        }
        return l;
    }();
    const LapData driving_lap = [] {
        LapData l = lap_data(0, 0, false, 12);
        for (std::size_t i = 0; i < l.telemetry_trace.size(); ++i) l.telemetry_trace[i].y = static_cast<float>(i);
        l.telemetry_trace.back().distance = 0.4f;
        return l;
    }();
    const std::vector<TelemetryPoint> thinned(picked.telemetry_trace.begin(), picked.telemetry_trace.begin() + 20);
    AnalysisTrack track;
    track.outline = {{1.0f, 2.0f}};
    MapSources src;
    src.picked = &picked;
    src.analysed = thinned;
    src.driving = driving_lap.telemetry_trace;
    src.track = &track;

    // MAP, a picked lap: its whole trace, its sector marks and the lap; no car marker.
    MapInputs map = map_inputs(AnalysisTab::Map, src);
    EXPECT_EQ(map.samples.size(), 40u);
    EXPECT_EQ(map.lap, &picked);
    EXPECT_EQ(map.sector_marks.size(), 2u);
    EXPECT_EQ(map.marker, std::nullopt);
    EXPECT_EQ(map.outline.size(), 1u);
    // ALL CHANNELS: the thinned samples, the marker at their end heading along them, no lap.
    MapInputs small = map_inputs(AnalysisTab::AllChannels, src);
    EXPECT_EQ(small.samples.size(), 20u);
    EXPECT_EQ(small.lap, nullptr);
    EXPECT_EQ(small.sector_marks.size(), 2u);
    ASSERT_TRUE(small.marker.has_value());
    EXPECT_FLOAT_EQ(*small.marker, thinned.back().distance);
    EXPECT_NEAR(*small.heading, std::atan2(40.0f, 0.0f), 1e-6f);

    // The lap being driven: its samples, marker and heading, no marks.
    src.picked = nullptr;
    src.analysed = driving_lap.telemetry_trace;
    map = map_inputs(AnalysisTab::Map, src);
    EXPECT_EQ(map.samples.size(), 12u);
    EXPECT_EQ(map.lap, nullptr);
    EXPECT_TRUE(map.sector_marks.empty());
    EXPECT_EQ(map.marker, 0.4f);
    EXPECT_NEAR(*map.heading, 0.0f, 1e-6f);  // along +y

    // A picked lap without samples: the lap being driven is drawn, LAP and TIME still shown.
    const LapData hollow = lap_data(5, 91000, true, 0);
    src.picked = &hollow;
    map = map_inputs(AnalysisTab::Map, src);
    EXPECT_EQ(map.samples.size(), 12u);
    EXPECT_EQ(map.lap, &hollow);
    EXPECT_EQ(map.marker, std::nullopt);
}

TEST(AnalysisTrackCopy, RefreshedOnlyWhenTheGenerationMoves) {
    TrackContent content;
    content.sections = {{"Rettifilo", 0.05f, 0.1f}};
    CircuitLine line = measured_road(1);
    PitLane pit{{{1.0f, 1.0f}, {2.0f, 2.0f}}};
    AnalysisTrack track;
    refresh_analysis_track(track, 3, content, line, pit);
    EXPECT_EQ(track.outline.size(), 11u);
    EXPECT_EQ(track.sections.size(), 1u);
    EXPECT_EQ(track.pit_line.size(), 2u);
    EXPECT_TRUE(track.edges.has_value());  // ten points with widths, side known
    content.sections.clear();
    refresh_analysis_track(track, 3, content, line, pit);
    EXPECT_EQ(track.sections.size(), 1u);
    line.side = 0;
    refresh_analysis_track(track, 4, content, line, pit);
    EXPECT_TRUE(track.sections.empty());
    EXPECT_FALSE(track.edges.has_value());
}

}  // namespace
}  // namespace korvane
