#include <gtest/gtest.h>

#include <memory>

#include "carmodel/car_shape.h"
#include "engineer/tyre_pressure.h"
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

// Real tyres.ini files carry comments after their values; the engineer must aim at the car's
// own ideal, not at its class's table (which is 10–23 psi away for such cars).
TEST(CarFilesHook, TheEngineerAimsAtTheIdealOfATyresFileWithCommentsAfterItsValues) {
    ShapeRig rig;
    rig.add_car("rss_gt_m3", 4.5f);
    testing::write_file(rig.install / "content/cars/rss_gt_m3/data/tyres.ini",
                        "[HEADER]\r\nVERSION=10\r\n[COMPOUND_DEFAULT]\r\nINDEX=0\r\n"
                        "[FRONT]\r\nNAME=Semislicks ; road legal\r\nPRESSURE_IDEAL=39\t\t\t;Ideal pressure for grip\r\n"
                        "[REAR]\r\nNAME=Semislicks ; road legal\r\nPRESSURE_IDEAL=41 // warmer at the back\r\n");
    rig.tick("rss_gt_m3");
    ASSERT_TRUE(rig.live.ideal_hot_pressures);
    EXPECT_FLOAT_EQ(hot_pressure_target(Axle::Front, rig.loop.engineer), 39.0f);
    EXPECT_FLOAT_EQ(hot_pressure_target(Axle::Rear, rig.loop.engineer), 41.0f);
}

}  // namespace
}  // namespace korvane
