// The flat map's labels placed clear of each other and inside the map.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "circuit/map_labels.h"

namespace korvane::circuit {
namespace {

bool overlaps(const LabelBox& a, const LabelBox& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) && std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

TEST(MapLabels, NoLabelCoversAnotherOrRunsOffTheMap) {
    const Vec2 lo{0.0f, 0.0f}, hi{330.0f, 220.0f};
    struct Case {
        const char* what;
        std::vector<Vec2> anchors;
        std::vector<Vec2> sizes;
    };
    std::vector<Vec2> ring;
    for (int i = 0; i < 16; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 16.0f;
        ring.push_back({165.0f + 120.0f * std::cos(a), 110.0f + 80.0f * std::sin(a)});
    }
    const Case cases[] = {
        {"two corners 6 px apart", {{100, 100}, {106, 104}}, {{60, 12}, {60, 12}}},
        {"at the right edge", {{325, 100}}, {{40, 12}}},
        {"at the top left corner", {{2, 2}}, {{70, 12}}},
        {"sixteen corners round a small map", ring, std::vector<Vec2>(16, Vec2{58, 12})},
    };
    for (const Case& c : cases) {
        std::vector<LabelBox> taken{{{160, 100}, {176, 112}}};  // a sector's name
        const std::vector<Vec2> at = place_map_labels(c.anchors, c.sizes, lo, hi, taken);
        ASSERT_EQ(at.size(), c.anchors.size()) << c.what;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const LabelBox box{at[i], {at[i].x + c.sizes[i].x, at[i].y + c.sizes[i].y}};
            EXPECT_TRUE(box.min.x >= lo.x && box.min.y >= lo.y && box.max.x <= hi.x && box.max.y <= hi.y) << c.what << " " << i;
            EXPECT_LT(std::hypot(box.min.x - c.anchors[i].x, box.min.y - c.anchors[i].y), 90.0f) << "beside its mark";
        }
        // The sector's name first, then every label placed: no two cover each other.
        ASSERT_EQ(taken.size(), at.size() + 1);
        for (std::size_t i = 0; i < taken.size(); ++i)
            for (std::size_t j = i + 1; j < taken.size(); ++j) EXPECT_FALSE(overlaps(taken[i], taken[j])) << c.what << " " << i << "/" << j;
    }
}

TEST(MapLabels, ALabelWithRoomStandsRightOfItsMarkAsBefore) {
    std::vector<LabelBox> taken;
    const std::vector<Vec2> at = place_map_labels(std::vector<Vec2>{{100, 100}}, std::vector<Vec2>{{40, 12}}, {0, 0},
                                                  {400, 400}, taken);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_FLOAT_EQ(at[0].x, 111.0f);
    EXPECT_FLOAT_EQ(at[0].y, 85.0f);
}

TEST(MapLabels, ALabelMovesOffTheLapLineWhereItCan) {
    // The line runs right through the usual spot, right of the mark and a little up.
    std::vector<Vec2> line;
    for (int x = 90; x <= 220; x += 3) line.push_back({static_cast<float>(x), 91.0f});
    std::vector<LabelBox> taken;
    const Vec2 size{40, 12};
    const std::vector<Vec2> at = place_map_labels(std::vector<Vec2>{{100, 100}}, std::vector<Vec2>{size}, {0, 0},
                                                  {400, 400}, taken, line);
    ASSERT_EQ(at.size(), 1u);
    for (const Vec2& q : line) {
        EXPECT_FALSE(q.x >= at[0].x && q.x <= at[0].x + size.x && q.y >= at[0].y && q.y <= at[0].y + size.y)
            << q.x << " under the label";
    }
}

}  // namespace
}  // namespace korvane::circuit
