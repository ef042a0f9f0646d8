#include <gtest/gtest.h>

#include <string>

#include "games/car_setup.h"

namespace korvane {
namespace {

TEST(CarSetupJson, OnlyNameAndSourceGiveEveryDefault) {
    auto setup = car_setup_from_json(R"({"source": "Generic", "name": "quali"})");
    ASSERT_TRUE(setup) << setup.error();
    CarSetup expected;
    expected.name = "quali";
    expected.source = "Generic";
    EXPECT_EQ(*setup, expected);
}

TEST(CarSetupJson, EveryMemberIsReadIntoItsOwnField) {
    // Each number differs, so a member read into the wrong field shows.
    std::string text = R"({"name": "n", "source": "s", "author": "a", "credits": "c", "notes": "x\ny",
        "car_id": "ks_car", "gears": [12, 15])";
    const char* numbers[] = {"fuel", "brake_bias", "engine_limiter", "pressure_lf", "pressure_rf", "pressure_lr",
                             "pressure_rr", "wing_1", "wing_2", "camber_lf", "camber_rf", "camber_lr", "camber_rr",
                             "toe_lf", "toe_rf", "toe_lr", "toe_rr", "spring_lf", "spring_rf", "spring_lr",
                             "spring_rr", "rod_length_lf", "rod_length_rf", "rod_length_lr", "rod_length_rr",
                             "arb_front", "arb_rear", "damp_bump_lf", "damp_rebound_lf", "damp_bump_rf",
                             "damp_rebound_rf", "damp_bump_lr", "damp_rebound_lr", "damp_bump_rr",
                             "damp_rebound_rr", "diff_power", "diff_coast", "final_ratio"};
    for (std::size_t i = 0; i < std::size(numbers); ++i) text += ", \"" + std::string(numbers[i]) + "\": " + std::to_string(i + 1);
    text += "}";
    auto s = car_setup_from_json(text);
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->author, "a");
    EXPECT_EQ(s->credits, "c");
    EXPECT_EQ(s->notes, "x\ny");
    EXPECT_EQ(s->car_id, "ks_car");
    EXPECT_EQ(s->gears, (std::vector<std::uint32_t>{12, 15}));
    const std::int64_t got[] = {s->fuel, s->brake_bias, s->engine_limiter, s->pressure_lf, s->pressure_rf,
                                s->pressure_lr, s->pressure_rr, s->wing_1, s->wing_2, s->camber_lf, s->camber_rf,
                                s->camber_lr, s->camber_rr, s->toe_lf, s->toe_rf, s->toe_lr, s->toe_rr,
                                s->spring_lf, s->spring_rf, s->spring_lr, s->spring_rr, s->rod_length_lf,
                                s->rod_length_rf, s->rod_length_lr, s->rod_length_rr, s->arb_front, s->arb_rear,
                                s->damp_bump_lf, s->damp_rebound_lf, s->damp_bump_rf, s->damp_rebound_rf,
                                s->damp_bump_lr, s->damp_rebound_lr, s->damp_bump_rr, s->damp_rebound_rr,
                                s->diff_power, s->diff_coast, s->final_ratio};
    static_assert(std::size(got) == std::size(numbers));
    for (std::size_t i = 0; i < std::size(got); ++i) EXPECT_EQ(got[i], static_cast<std::int64_t>(i + 1)) << numbers[i];
    EXPECT_TRUE(s->path.empty());
    EXPECT_FALSE(s->from_cloud);
}

TEST(CarSetupJson, ValuesOfTheWrongTypeOrRangeRefuseTheRecord) {
    struct Case {
        const char* members;  // after "name" and "source"
        bool readable;
    } cases[] = {
        {R"("camber_lf": -25)", true},
        {R"("camber_lf": -2147483648)", true},
        {R"("camber_lf": 2147483648)", false},
        {R"("fuel": 4294967295)", true},
        {R"("fuel": -1)", false},
        {R"("fuel": 30.5)", false},
        {R"("fuel": 3e1)", false},
        {R"("fuel": 4294967296)", false},
        {R"("fuel": "30")", false},
        {R"("fuel": null)", false},
        {R"("author": null)", false},
        {R"("author": 5)", false},
        {R"("gears": [])", true},
        {R"("gears": [1, -2])", false},
        {R"("gears": 3)", false},
        {R"("rating": {"stars": [1, 2, {"x": null}]})", true},
        {R"("Fuel": "not ours")", true},  // names are matched with their case
        {R"("fuel": 1, "fuel": 2)", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"name": "n", "source": "s", )") + c.members + "}";
        EXPECT_EQ(car_setup_from_json(text).has_value(), c.readable) << c.members;
    }
}

TEST(CarSetupJson, NameAndSourceMustBeThereOnce) {
    struct Case {
        const char* text;
        const char* error_names;
    } cases[] = {
        {R"({"name": "n", "author": "a", "fuel": 3})", "source"},
        {R"({"source": "s"})", "name"},
        {R"({"name": "a", "source": "s", "name": "b"})", "given twice"},
        {R"([{"name": "n", "source": "s"}])", "expected an object"},
        {R"({"name": "n", "source": "s"} x)", "x"},
    };
    for (const Case& c : cases) {
        auto setup = car_setup_from_json(c.text);
        ASSERT_FALSE(setup) << c.text;
        EXPECT_NE(setup.error().find(c.error_names), std::string::npos) << setup.error();
    }
}

TEST(CarSetupJson, AnArrayIsReadInOrderAndOneBadElementRefusesIt) {
    auto list = car_setups_from_json(R"([{"name": "a", "source": "s"}, {"name": "b", "source": "s"}])");
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].name, "b");
    EXPECT_TRUE(car_setups_from_json("[]").value().empty());

    auto bad = car_setups_from_json(R"([{"name": "a", "source": "s"}, {"name": "b"}])");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("[1]"), std::string::npos) << bad.error();
}

TEST(CarSetupCopy, KeepsThePathAndTheCloudFlag) {
    CarSetup cloud;
    cloud.name = "x";
    cloud.from_cloud = true;
    cloud.gears = {1, 2};
    CarSetup disk;
    disk.path = "/setups/car/generic/x.ini";
    EXPECT_EQ(clone_car_setup(cloud), cloud);
    EXPECT_TRUE(clone_car_setup(cloud).from_cloud);
    EXPECT_EQ(clone_car_setup(disk).path, disk.path);
}

}  // namespace
}  // namespace korvane
