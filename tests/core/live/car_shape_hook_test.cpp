#include <gtest/gtest.h>

#include <memory>

#include "carmodel/car_shape.h"
#include "live/game_content.h"
#include "live/session_tick.h"
#include "live_fixtures.h"
#include "support/kn5_writer.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::reading_at;

struct ShapeRig {
    testing::TempFolder tmp;
    fs::path install = tmp.path() / "ac";
    LiveState live;
    LoopState loop = make_loop_state(default_config(), false, nullptr, nullptr);
    int loads = 0;

    explicit ShapeRig(bool with_install = true) {
        std::optional<fs::path> found;
        if (with_install) found = install;
        loop.hooks.load_car = [this, found](const Reading& r) {
            ++loads;
            // The model is read with the live state free for the window.
            EXPECT_TRUE(live.mutex.try_lock());
            live.mutex.unlock();
            return load_car_files(r, found, tmp.path() / "car_shapes");
        };
    }
    void add_car(std::string_view id, float length_m) const {
        testing::write_file(install / "content" / "cars" / id / "car.kn5", testing::synthetic_car_kn5({.length_m = length_m}));
    }
    void tick(std::string_view car) {
        Reading r = reading_at(0.1f, 0);
        r.fixed.car_model = std::string(car);
        run_session_tick(loop, live, r);
    }
    float shape_length() const { return live.car_shape ? live.car_shape->length_m : 0.0f; }
};

TEST(CarShapeHook, TheCarsShapeIsBuiltOnEachChangeOfCarAndReplacesTheLastOne) {
    ShapeRig rig;
    rig.add_car("ks_long", 4.4f);
    rig.add_car("ks_short", 3.9f);

    rig.tick("ks_long");
    ASSERT_TRUE(rig.live.car_shape);
    EXPECT_NEAR(rig.shape_length(), 4.4f, 1e-3f);
    EXPECT_EQ(rig.live.car_shape->source, "car.kn5");
    const std::shared_ptr<const CarShape> first = rig.live.car_shape;
    rig.tick("ks_long");
    EXPECT_EQ(rig.live.car_shape, first);  // the same car: nothing read again
    EXPECT_EQ(rig.loads, 1);

    rig.tick("ks_short");
    EXPECT_NEAR(rig.shape_length(), 3.9f, 1e-3f);
    rig.tick("ks_without_a_folder");
    EXPECT_FALSE(rig.live.car_shape);
    rig.tick("../ks_long");  // an id from the page may lead nowhere else
    EXPECT_FALSE(rig.live.car_shape);
    rig.tick("ks_long");
    EXPECT_NEAR(rig.shape_length(), 4.4f, 1e-3f);
}

TEST(CarShapeHook, WithoutAnInstallThereIsNoShape) {
    ShapeRig rig(false);
    rig.add_car("ks_long", 4.4f);
    rig.tick("ks_long");
    EXPECT_EQ(rig.loads, 1);
    EXPECT_FALSE(rig.live.car_shape);
}

}  // namespace
}  // namespace korvane
