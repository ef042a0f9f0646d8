#include "screens/car/car_panel.h"

#include <imgui.h>

#include <algorithm>

#include "carmodel/car_shape.h"
#include "screens/car/car_drawing.h"
#include "screens/dashboard/columns.h"
#include "screens/dashboard/dashboard_panels.h"
#include "screens/telemetry/now_panels.h"
#include "engineer/temperature_windows.h"
#include "telemetry/car_class.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"

namespace korvane::car {
namespace {

constexpr float k_after_heading = 6.0f;
constexpr float k_between_blocks = 10.0f;
constexpr float k_grid_across = 14.0f;
constexpr float k_grid_down = 7.0f;

void heading(std::string_view text) {
    ui::label(text, ui::weak_style(11.0f));
    ui::add_space(k_after_heading);
}

void meters(const std::array<MeterFigure, 4>& list) {
    for (const MeterFigure& m : list) widgets::meter(m.label, m.fraction, m.text, ui::tone_colour(m.tone));
}

void wheel_name(std::size_t wheel) {
    widgets::grid_cell();
    ui::label(k_wheel_names[wheel], ui::coloured_style(14.0f, ui::look_accent()), ui::Wrap::No);
}

}  // namespace

std::optional<CarShapeView> car_shape_view(const CarShape* shape) {
    if (shape == nullptr) return std::nullopt;
    CarShapeView view{shape->outline, shape->length_m, shape->width_m, shape->sections, std::nullopt};
    if (shape->wheels) {
        std::array<ModelWheel, 4>& wheels = view.wheels.emplace();
        for (std::size_t i = 0; i < 4; ++i) {
            const Wheel& w = (*shape->wheels)[i];
            wheels[i] = {w.at, w.radius_m, w.width_m};
        }
    }
    return view;
}

float car_panel_body(const Reading& r, const AlertsConfig& alerts, const CarPanelState& state) {
    const TemperatureWindows w = choose_temperature_windows(alerts, car_class_of(r.fixed.car_model));
    const std::array<WheelSummary, 4> wheels = wheel_summaries(r, w);
    const std::optional<CarShapeView> shape = car_shape_view(state.car_shape.get());
    const CarShapeView* view = shape ? &*shape : nullptr;
    const std::optional<float> roll = body_roll(view, state.suspension_sign, r.car.suspension_travel);
    return car_panel_columns(r, wheels, view, roll, w.brake_reference, state.drawing_height);
}

float car_panel_columns(const Reading& r, const std::array<WheelSummary, 4>& wheels, const CarShapeView* shape,
                        std::optional<float> roll, const std::array<float, 4>& brake_reference, float drawing_height) {
    float tables = 0.0f;
    const auto measured = [&](const auto& column) {
        const float top = ImGui::GetCursorScreenPos().y;
        column();
        tables = std::max(tables, ImGui::GetCursorScreenPos().y - top);
    };
    equal_columns({[&] {
                       measured([&] {
                       heading(k_tread_heading);
                       if (widgets::begin_grid("car-tread", 2, k_grid_across, k_grid_down)) {
                           tread_table_rows(r);
                           widgets::end_grid();
                       }
                       ui::add_space(k_between_blocks);
                       heading(k_load_heading);
                       meters(load_meters(r));
                       });
                   },
                   [&] { draw_car(r, wheels, shape, roll, drawing_height); },
                   [&] {
                       measured([&] {
                       heading(k_brakes_heading);
                       if (widgets::begin_grid("car-brakes", 3, k_grid_across, k_grid_down)) {
                           brake_table_rows(r, brake_reference);
                           widgets::end_grid();
                       }
                       ui::add_space(k_between_blocks);
                       heading(k_slip_heading);
                       meters(slip_meters(r));
                       });
                   }});
    return tables;
}

void tread_table_rows(const Reading& r) {
    for (std::size_t i = 0; i < 4; ++i) {
        wheel_name(i);
        now_value_cell(tread_row_value(r, i));
        widgets::end_grid_row();
    }
}

void brake_table_rows(const Reading& r, const std::array<float, 4>& brake_reference) {
    for (std::size_t i = 0; i < 4; ++i) {
        wheel_name(i);
        for (const NowCell& cell : brake_row_values(r, i, brake_reference[i])) now_value_cell(cell);
        widgets::end_grid_row();
    }
}

}  // namespace korvane::car
