#include <gtest/gtest.h>

#include <vector>

#include "config/range_name.h"

namespace korvane {

namespace {

struct Stretch {
    std::string name;
    float start;
    float end;
};

}  // namespace

TEST(RangeNameAt, FirstRangeThatHoldsThePosition) {
    const std::vector<Stretch> ranges = {
        {"La Source", 0.05f, 0.10f},
        {"Eau Rouge", 0.10f, 0.16f},  // shares its start with the end of the first
        {"Bus Stop", 0.95f, 0.02f},   // runs across the line
    };
    struct Case {
        float position;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {0.05f, "La Source"}, {0.10f, "La Source"}, {0.12f, "Eau Rouge"}, {0.16f, "Eau Rouge"},
        {0.97f, "Bus Stop"},  {0.0f, "Bus Stop"},   {0.02f, "Bus Stop"},  {0.95f, "Bus Stop"},
        {0.5f, std::nullopt}, {0.03f, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(range_name_at(ranges, c.position), c.name) << c.position;
    EXPECT_EQ(range_name_at(std::vector<Stretch>{}, 0.5f), std::nullopt);
}

}  // namespace korvane
