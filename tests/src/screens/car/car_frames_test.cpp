// THE CAR in headless frames: its three columns, the tread mesh's colours on the right sides
// of each tyre, the core colour without edge temperatures, and the panel in the DASHBOARD.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "carmodel/shape.h"
#include "screens/car/car_panel.h"
#include "support/kn5_writer.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/testing/headless.h"
#include "widgets/panel.h"

namespace korvane::car {
namespace {

using ui::testing::HeadlessUi;

Reading car_reading() {
    Reading r;
    r.fixed.car_model = "demo_gt3";
    r.fixed.max_rpm = 8500;
    r.car.rpm = 8400;
    r.session.engine_map = 2;
    r.capabilities.tyre_edge_temps = true;
    r.capabilities.tyre_wear = true;
    r.capabilities.brake_wear = true;
    r.car.tyre_core_temp_c = {120, 120, 120, 120};
    r.car.tyre_temp_inner_c = {150, 150, 150, 150};
    r.car.tyre_temp_middle_c = {40, 40, 40, 40};
    r.car.tyre_temp_outer_c = {10, 10, 10, 10};
    r.car.tyre_pressure_psi = {27.5f, 27.4f, 26.9f, 27.0f};
    r.car.tyre_wear = {97, 97, 98, 98};
    r.car.brake_temp_c = {420, 430, 380, 390};
    r.car.brake_pad_mm = {11, 11, 12, 12};
    r.car.wheel_load = {3100, 3300, 2900, 3000};
    r.car.wheel_slip = {0.05f, 0.1f, 0.4f, 0.7f};
    return r;
}

struct Vertex {
    ImVec2 pos;
    ImU32 col;
};

std::vector<Vertex> vertices_of(ImU32 colour) {
    std::vector<Vertex> out;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawVert& v : list->VtxBuffer) {
            if (v.col == colour) out.push_back({v.pos, v.col});
        }
    }
    return out;
}

void draw_panel(const Reading& r) {
    widgets::panel("THE CAR", [&] { car_panel_body(r, default_config().alerts, {}); });
}

TEST(CarFrames, ThreeColumnsAroundTheDrawing) {
    HeadlessUi ui;
    const Reading r = car_reading();
    ui.frame([&] { draw_panel(r); });
    const ui::DrawRecord* tread = ui.find_text("TREAD  INNER / MIDDLE / OUTER");
    const ui::DrawRecord* load = ui.find_text("LOAD ON EACH CORNER");
    const ui::DrawRecord* brakes = ui.find_text("BRAKES  TEMPERATURE / PAD");
    const ui::DrawRecord* slip = ui.find_text("HOW HARD EACH TYRE IS SLIPPING");
    const ui::DrawRecord* revs = ui.find_text("8400 rpm");
    ASSERT_NE(tread, nullptr);
    ASSERT_NE(load, nullptr);
    ASSERT_NE(brakes, nullptr);
    ASSERT_NE(slip, nullptr);
    ASSERT_NE(revs, nullptr);
    EXPECT_FLOAT_EQ(tread->rect.min.y, brakes->rect.min.y);
    EXPECT_LT(tread->rect.max.y, load->rect.min.y);
    EXPECT_LT(brakes->rect.max.y, slip->rect.min.y);
    EXPECT_LT(tread->rect.max.x, revs->rect.min.x);
    EXPECT_LT(revs->rect.max.x, brakes->rect.min.x);

    EXPECT_EQ(revs->colour, ui::look_alarm()) << "8400 of 8500";
    EXPECT_EQ(revs->face, ui::Face::Mono);
    // Too wide for the generic outline on one line: the two parts stacked inside it.
    const ui::DrawRecord* of = ui.find_text("of 8500");
    const ui::DrawRecord* map = ui.find_text("map 2");
    ASSERT_TRUE(of && map);
    EXPECT_LT(of->rect.max.y, map->rect.max.y);
    EXPECT_LE(std::max(of->rect.width(), map->rect.width()), k_revs_caption_room);
    EXPECT_NE(ui.find_text("150 / 40 / 10 °C   Δ+140"), nullptr);
    EXPECT_NE(ui.find_text("3100 N"), nullptr);
    EXPECT_NE(ui.find_text("0.70"), nullptr);
    EXPECT_NE(ui.find_text("+0° steering   ·   generic outline, this game ships no model"), nullptr);
    // Each wheel's three texts: core in white, then pressure and tread left.
    const ui::DrawRecord* core = ui.find_text("120 °C");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->colour, ui::white);
    EXPECT_NE(ui.find_text("27.4 psi"), nullptr);
    EXPECT_NE(ui.find_text("98% tread"), nullptr);
    EXPECT_EQ(ui.find_text("—"), nullptr);
}

TEST(CarFrames, TheTreadsInnerColourFacesTheCentreLine) {
    HeadlessUi ui;
    const Reading r = car_reading();
    ui.frame([&] { draw_panel(r); });
    const std::vector<Vertex> inner = vertices_of(ui::to_imgui(tread_colour(150, 75, 100)));
    const std::vector<Vertex> middle = vertices_of(ui::to_imgui(tread_colour(40, 75, 100)));
    const std::vector<Vertex> outer = vertices_of(ui::to_imgui(tread_colour(10, 75, 100)));
    ASSERT_EQ(inner.size(), 8u);
    ASSERT_EQ(middle.size(), 8u);
    ASSERT_EQ(outer.size(), 8u);
    float cx = 0.0f;
    for (const Vertex& v : inner) cx += v.pos.x / 8.0f;
    for (const Vertex& v : inner) {
        // The outer vertex on the same edge of this tyre lies farther from the centre line.
        const auto same_row = std::ranges::find_if(outer, [&](const Vertex& o) {
            return std::fabs(o.pos.y - v.pos.y) < 0.01f && (o.pos.x < cx) == (v.pos.x < cx);
        });
        ASSERT_NE(same_row, outer.end());
        EXPECT_LT(std::fabs(v.pos.x - cx), std::fabs(same_row->pos.x - cx));
        EXPECT_NEAR(std::fabs(same_row->pos.x - v.pos.x), 20.64f, 0.01f) << "across the whole tread";
    }
    EXPECT_TRUE(vertices_of(ui::to_imgui(tread_colour(120, 75, 100))).empty()) << "no core fill";
}

TEST(CarFrames, WithoutEdgeTemperaturesEachTyreTakesItsCoreColour) {
    HeadlessUi ui;
    Reading r = car_reading();
    r.capabilities.tyre_edge_temps = false;
    ui.frame([&] { draw_panel(r); });
    EXPECT_EQ(vertices_of(ui::to_imgui(tread_colour(120, 75, 100))).size(), 16u);
    EXPECT_TRUE(vertices_of(ui::to_imgui(tread_colour(150, 75, 100))).empty());
    std::size_t dashes = 0;
    for (const ui::DrawRecord* t : ui.texts()) dashes += t->text == "—";
    EXPECT_EQ(dashes, 4u) << "one per tread row";
}

TEST(CarFrames, SteeringTurnsOnlyTheFrontTyres) {
    HeadlessUi ui;
    Reading r = car_reading();
    r.car.steer_angle = -0.4f;
    ui.frame([&] { draw_panel(r); });
    EXPECT_NE(ui.find_text("-10° steering   ·   generic outline, this game ships no model"), nullptr);
    const std::vector<Vertex> inner = vertices_of(ui::to_imgui(tread_colour(150, 75, 100)));
    ASSERT_EQ(inner.size(), 8u);
    // Front pairs (upper half) no longer share an x; rear pairs still do.
    float mid_y = 0.0f;
    for (const Vertex& v : inner) mid_y += v.pos.y / 8.0f;
    std::size_t front_straight = 0, rear_straight = 0;
    for (std::size_t i = 0; i < inner.size(); i += 2) {
        const bool straight = std::fabs(inner[i].pos.x - inner[i + 1].pos.x) < 0.01f;
        (inner[i].pos.y < mid_y ? front_straight : rear_straight) += straight;
    }
    EXPECT_EQ(front_straight, 0u);
    EXPECT_EQ(rear_straight, 2u);
}

TEST(CarFrames, WheelTextsStayInsideANarrowColumn) {
    HeadlessUi ui(ImVec2(560, 600));
    const Reading r = car_reading();
    ui.frame([&] { draw_panel(r); });
    const ui::DrawRecord* brakes = ui.find_text("BRAKES  TEMPERATURE / PAD");
    const ui::DrawRecord* tread = ui.find_text("TREAD  INNER / MIDDLE / OUTER");
    ASSERT_NE(brakes, nullptr);
    ASSERT_NE(tread, nullptr);
    for (const ui::DrawRecord* t : ui.texts()) {
        if (t->text != "27.5 psi" && t->text != "27.4 psi") continue;
        // The middle column lies between the two others' left edges.
        EXPECT_GT(t->rect.min.x, tread->rect.min.x) << t->text;
        EXPECT_LT(t->rect.max.x, brakes->rect.min.x) << t->text;
    }
}

TEST(CarFrames, AModelOutlineWithItsSectionsWheelsAndRoll) {
    // A 4.6 × 2.0 m box of 20 points, a section that keeps only 7 points after its repeats,
    // and a full one.
    std::vector<ModelPoint> outline;
    for (int i = 0; i < 5; ++i) outline.push_back({1.0f - 0.4f * static_cast<float>(i), 2.3f});
    for (int i = 0; i < 5; ++i) outline.push_back({-1.0f, 2.3f - 0.92f * static_cast<float>(i)});
    for (int i = 0; i < 5; ++i) outline.push_back({-1.0f + 0.4f * static_cast<float>(i), -2.3f});
    for (int i = 0; i < 5; ++i) outline.push_back({1.0f, -2.3f + 0.92f * static_cast<float>(i)});
    std::vector<std::vector<ModelPoint>> sections(2);
    for (int i = 0; i < 7; ++i) sections[0].push_back({0.1f * static_cast<float>(i), 0.0f});
    sections[0].push_back(sections[0].back());
    for (int i = 0; i < 9; ++i) sections[1].push_back({0.5f * std::cos(0.7f * i), 1.0f * std::sin(0.7f * i)});
    const std::array<ModelWheel, 4> wheels{{{{0.8f, 1.4f}, 0.33f, 0.3f},
                                            {{-0.8f, 1.4f}, 0.33f, 0.3f},
                                            {{0.8f, -1.3f}, 0.34f, 0.31f},
                                            {{-0.8f, -1.3f}, 0.34f, 0.31f}}};
    const CarShapeView shape{outline, 4.6f, 2.0f, sections, wheels};
    const Reading r = car_reading();
    const auto summaries = wheel_summaries(r, {{650, 650, 500, 500}, 75, 100});

    HeadlessUi ui;
    ui.frame([&] { car_panel_columns(r, summaries, &shape, 0.05f, {650, 650, 500, 500}); });
    EXPECT_NE(ui.find_text("+0° steering   ·   4.60 × 2.00 m"), nullptr);
    EXPECT_NE(ui.find_text("+2.9° roll"), nullptr);
    // No generic cockpit: the only lines are the roll gauge's two.
    EXPECT_EQ(ui.records(ui::DrawRecord::Kind::Line).size(), 2u);
    const ui::Theme theme = ui::current_theme();
    EXPECT_EQ(vertices_of(ui::to_imgui(ui::faded(theme.widget_fill, 0.55f))).size(), outline.size()) << "the body's fill";
    EXPECT_FALSE(vertices_of(ui::to_imgui(ui::faded(theme.stroke, 0.59f))).empty()) << "the second section";
    // The tyres sit at the model's places: 0.8 m out at 56.087 points a metre.
    const std::vector<Vertex> inner = vertices_of(ui::to_imgui(tread_colour(150, 75, 100)));
    ASSERT_EQ(inner.size(), 8u);
    float cx = 0.0f;
    for (const Vertex& v : inner) cx += v.pos.x / 8.0f;
    const float s = model_scale(4.6f);
    for (std::size_t i = 0; i < 8; ++i) {
        const float half_width = (i < 4 ? 0.3f : 0.31f) * s * 0.5f;
        EXPECT_NEAR(std::fabs(inner[i].pos.x - cx), 0.8f * s - half_width, 0.01f) << i;
    }

    ui.frame([&] { car_panel_columns(r, summaries, nullptr, std::nullopt, {650, 650, 500, 500}); });
    EXPECT_EQ(ui.find_text("+2.9° roll"), nullptr);
    ASSERT_EQ(ui.records(ui::DrawRecord::Kind::Line).size(), 1u) << "the windscreen";
    EXPECT_FLOAT_EQ(ui.records(ui::DrawRecord::Kind::Line)[0]->width, 1.4f);
    EXPECT_EQ(vertices_of(ui::to_imgui(ui::faded(theme.widget_fill, 0.55f))).size(), 22u);
}

TEST(CarFrames, TheDashboardDrawsThisPanel) {
    HeadlessUi ui(ImVec2(1400, 1200));
    LiveState live;
    live.newest = car_reading();
    DashboardScreen screen(default_config().alerts, car_panel_body);
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("THE CAR"), nullptr);
    EXPECT_NE(ui.find_text("TREAD  INNER / MIDDLE / OUTER"), nullptr);
    EXPECT_NE(ui.find_text("8400 rpm"), nullptr);
}

TEST(CarFrames, TheDashboardDrawsTheShapeBuiltFromTheCarsModel) {
    auto model = read_kn5_model(testing::synthetic_car_kn5());
    ASSERT_TRUE(model);
    const CarShape built = shape_from_model(*model, "car.kn5");
    ASSERT_TRUE(passes_shape_checks(built) && built.wheels);
    LiveState live;
    live.newest = car_reading();
    live.car_shape = std::make_shared<const CarShape>(built);
    live.suspension_sign = 1.0f;
    live.newest->car.suspension_travel = {0.03f, 0.05f, 0.03f, 0.05f};

    HeadlessUi ui(ImVec2(1400, 1200));
    DashboardScreen screen(default_config().alerts, car_panel_body);
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text(fmt::format("+0° steering   ·   {:.2f} × {:.2f} m", built.length_m, built.width_m)), nullptr);
    EXPECT_EQ(ui.find_text("+0° steering   ·   generic outline, this game ships no model"), nullptr);
    // The body is the model's outline, point for point, and the wheels give a roll.
    const ui::Theme theme = ui::current_theme();
    const std::size_t drawn = model_path(built.outline, model_scale(built.length_m)).size();
    EXPECT_EQ(vertices_of(ui::to_imgui(ui::faded(theme.widget_fill, 0.55f))).size(), drawn);
    EXPECT_GT(drawn, 200u);
    const std::vector<const ui::DrawRecord*> texts = ui.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ui::DrawRecord* t) { return t->text.ends_with("° roll"); }));

    // The shape's wheels and sections reach the drawing as they are.
    const std::optional<CarShapeView> view = car_shape_view(live.car_shape.get());
    ASSERT_TRUE(view && view->wheels);
    EXPECT_EQ(view->outline.data(), live.car_shape->outline.data());
    EXPECT_EQ(view->sections.size(), built.sections.size());
    EXPECT_EQ((*view->wheels)[3].at, (*built.wheels)[3].at);
    EXPECT_EQ((*view->wheels)[0].radius_m, (*built.wheels)[0].radius_m);
    EXPECT_FALSE(car_shape_view(nullptr));
}

// The front wheels turn with the steering in steps of half a pixel at their corners: a steering
// input that moves them less draws the very same vertices, so the window draws nothing again;
// a real turn moves them.
TEST(CarFrames, AFrontWheelTurnsOnlyByWhatMovesItsPixels) {
    HeadlessUi ui;
    Reading r = car_reading();
    const auto vertices = [&](float steer) {
        r.car.steer_angle = steer;
        for (int i = 0; i < 30; ++i) ui.frame([&] { draw_panel(r); });  // the meters settle
        std::vector<ImVec2> out;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int l = 0; l < data->CmdListsCount; ++l)
            for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) out.push_back(v.pos);
        return out;
    };
    const auto same = [](const std::vector<ImVec2>& a, const std::vector<ImVec2>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](ImVec2 p, ImVec2 q) {
                   return p.x == q.x && p.y == q.y;
               });
    };
    const std::vector<ImVec2> turned = vertices(0.3f);
    EXPECT_TRUE(same(vertices(0.3001f), turned)) << "a ten-thousandth of lock";
    EXPECT_FALSE(same(vertices(0.4f), turned)) << "two and a half degrees of the wheels";
}

}  // namespace
}  // namespace korvane::car
