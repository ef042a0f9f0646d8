#pragma once

// The car seen from above, nose up, as points on the screen (x to the right, y down): the
// generic outline or the car model's own, the wheels turned by the steering, the tread mesh
// with its inner edge toward the centre line, the wheel texts kept inside the area, the roll
// gauge and the captions. Pure; car_drawing.h paints what this works out.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screens/dashboard/dashboard_layout.h"
#include "telemetry/reading.h"
#include "ui/colour.h"
#include "ui/triangulate.h"

namespace korvane::car {

using ui::Vec2;

using ModelPoint = std::array<float, 2>;  // metres around the car's centre

struct ModelWheel {
    ModelPoint at{};
    std::optional<float> radius_m;
    std::optional<float> width_m;
};

// What the drawing reads of a car's model outline. It points into the shape it was taken
// from, which must outlive it.
struct CarShapeView {
    std::span<const ModelPoint> outline;
    float length_m = 0.0f;
    float width_m = 0.0f;
    std::span<const std::vector<ModelPoint>> sections;
    std::optional<std::array<ModelWheel, 4>> wheels;  // FL, FR, RL, RR
};

inline constexpr float k_area_height = k_car_drawing_full;
inline constexpr float k_least_area_height = k_car_drawing_least;
inline constexpr float k_top_margin = 21.0f;
inline constexpr float k_car_length = 258.0f;
inline constexpr float k_centre_below_nose = 129.0f;
inline constexpr float k_half_width = 56.76f;
inline constexpr float k_wheel_across = 20.64f;
inline constexpr float k_wheel_along = 38.7f;
inline constexpr float k_steering_lock_rad = 0.4363323f;  // 25°
inline constexpr std::size_t k_min_model_outline = 17;
inline constexpr std::size_t k_min_section_points = 8;

// The drawing's frame on the screen: the area's middle and the nose's height.
struct CarFrame {
    float cx = 0.0f;
    float top = 0.0f;  // 21 below the area's top

    Vec2 centre() const { return {cx, top + k_centre_below_nose}; }
};

// The model's outline is drawn only when it has enough points to be a car.
bool uses_model_outline(const CarShapeView* shape);

// Points per metre for a car of this length.
float model_scale(float length_m);

// A model point on the screen, as an offset from the car's centre; the model's x grows
// to the car's left and its y toward the nose.
Vec2 model_offset(ModelPoint p, float scale);

// The model's points as offsets from the car's centre, a point equal to the one before it
// dropped.
std::vector<Vec2> model_path(std::span<const ModelPoint> points, float scale);

// The 22 points of the generic outline as offsets from the car's centre: down the right-hand
// side from the nose, then back up the left.
const std::array<Vec2, 22>& generic_outline();

std::vector<Vec2> placed(std::span<const Vec2> offsets, Vec2 origin);

// The stroke strength of the k-th section of the body (0 from the sixth on).
float section_strength(std::size_t k);

// The generic cockpit: its rectangle and the windscreen's height, as offsets from the nose.
struct Cockpit {
    Vec2 min;
    Vec2 max;
    float windscreen_y;
};
Cockpit generic_cockpit();

struct WheelBox {
    Vec2 centre;    // on the screen
    float across;   // w
    float along;    // h
};

// The four wheels FL, FR, RL, RR: the model's places when its outline is drawn and it has
// wheels, else the generic ones.
std::array<WheelBox, 4> wheel_boxes(const CarShapeView* shape, CarFrame frame);

// The front wheels' turn for a steering input: ±25° at full lock, NaN as straight ahead.
float steer_turn(float steer_angle);

// A point given relative to a wheel's centre, turned by a (positive turns clockwise on the
// screen).
Vec2 turned(Vec2 centre, Vec2 local, float a);

// The wheel's rectangle, turned: top-left, top-right, bottom-right, bottom-left before the turn.
std::array<Vec2, 4> wheel_corners(const WheelBox& wheel, float a);

// The tyre's fill blending across the tread: vertices 0,1 on the left edge, 2,3 on the
// middle line, 4,5 on the right edge, and four triangles between them.
struct TreadMesh {
    std::array<Vec2, 6> positions;
    std::array<ui::Rgba8, 6> colours;
    static constexpr std::array<std::uint32_t, 12> indices{0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5};
};
// The inner edge always faces the car's centre line cx.
TreadMesh tread_mesh(const WheelBox& wheel, float a, float cx, ui::Rgba8 inner, ui::Rgba8 middle, ui::Rgba8 outer);

// The left edge of a wheel's text block of width `widest`: outside the wheel, toward the
// area's nearer side, and never closer than 4 to the area's edge.
float text_block_left(const WheelBox& wheel, float cx, float widest, float area_left, float area_right);
inline constexpr std::array<float, 3> k_wheel_text_tops{-22.5f, -7.5f, 7.5f};  // from the wheel's centre

// The revs in the middle of the body.
enum class RevTone : std::uint8_t { Weak, Warning, Alarm };
RevTone rev_tone(std::int32_t rpm, std::int32_t max_rpm);
std::string revs_text(std::int32_t rpm);
// "of 8500  ·  map 2"; none when neither is known.
std::optional<std::string> revs_detail_text(std::int32_t max_rpm, std::int32_t engine_map);
// The width the revs caption has inside the generic outline at its centre, less a margin.
inline constexpr float k_revs_caption_room = 68.0f;
// The caption as lines: one while it fits `room` (as `width_of` measures it), else its two
// parts one under the other.
std::vector<std::string> revs_detail_lines(std::int32_t max_rpm, std::int32_t engine_map, float room,
                                           const std::function<float(std::string_view)>& width_of);

// The roll gauge: a line 52 long through G tilted by the roll, a level line, the caption.
struct RollGauge {
    Vec2 centre;
    Vec2 tilt_from;
    Vec2 tilt_to;
    Vec2 level_from;
    Vec2 level_to;
    std::string caption;  // "+2.9° roll"
    Vec2 caption_centre;
};
RollGauge roll_gauge(float roll_rad, float area_left, float area_bottom);

std::string steering_caption(float steer_angle, const CarShapeView* shape_drawn);

// Keeps the outline's triangles from one frame to the next, working them out again only when
// the outline changes (its points or their count).
class OutlineTriangles {
public:
    const std::vector<std::uint32_t>& of(std::span<const Vec2> outline);
    std::size_t builds() const { return builds_; }

private:
    std::vector<Vec2> points_;
    std::vector<std::uint32_t> triangles_;
    std::size_t builds_ = 0;
    bool built_ = false;
};

}  // namespace korvane::car
