#include "carmodel/kn5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/kn5_writer.h"

namespace korvane {
namespace {

using testing::box_indices;
using testing::box_vertices;
using testing::Kn5Writer;

Kn5Writer headed(std::uint32_t version = 5) {
    Kn5Writer w(version);
    w.no_textures_or_materials();
    return w;
}

// A root dummy holding one box mesh.
std::string one_box(std::uint32_t version = 5) {
    Kn5Writer w = headed(version);
    w.dummy("ROOT", 1).mesh("BODY", 0, box_vertices({-1, 0, -2}, {1, 1, 2}), box_indices());
    return w.bytes();
}

Kn5Model read_ok(const std::string& bytes) {
    auto model = read_kn5_model(bytes);
    EXPECT_TRUE(model.has_value()) << (model ? "" : describe(model.error()));
    return model ? *model : Kn5Model{};
}

Kn5Fault fault_of(const std::string& bytes) {
    auto model = read_kn5_model(bytes);
    EXPECT_FALSE(model.has_value());
    return model ? Kn5Fault::NotAModel : model.error().fault;
}

void expect_near(const Vec3f& got, const Vec3f& want) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
}

struct BadFile {
    const char* what;
    std::function<std::string()> bytes;
    Kn5Fault fault;
};

TEST(Kn5Reader, RefusesDamagedAndHostileFiles) {
    const std::vector<BadFile> cases{
        {"empty", [] { return std::string(); }, Kn5Fault::NotAModel},
        {"five bytes of magic", [] { return std::string("sc696"); }, Kn5Fault::NotAModel},
        {"wrong magic", [] { return "sc6968" + one_box().substr(6); }, Kn5Fault::NotAModel},
        {"version 4", [] { return Kn5Writer(4).no_textures_or_materials().dummy("R", 0).bytes(); }, Kn5Fault::NotAModel},
        {"version 7", [] { return Kn5Writer(7).no_textures_or_materials().dummy("R", 0).bytes(); }, Kn5Fault::NotAModel},
        {"version 6 in 13 bytes", [] { return Kn5Writer(6).bytes().substr(0, 13); }, Kn5Fault::NotAModel},
        {"no texture count", [] { return Kn5Writer(6).bytes(); }, Kn5Fault::NotAModel},
        {"texture count past the bound", [] { return Kn5Writer(5).u32(k_kn5_max_count + 1).bytes(); },
         Kn5Fault::NotAModel},
        {"texture data longer than the file",
         [] { return Kn5Writer(5).u32(1).u32(1).str("t.dds").u32(1000).raw("abc").bytes(); }, Kn5Fault::Truncated},
        {"material count lying",
         [] { return Kn5Writer(5).textures({}).u32(1'000'000).bytes(); }, Kn5Fault::Truncated},
        {"property count past the bound",
         [] {
             return Kn5Writer(5).textures({}).u32(1).str("m").str("s").zeros(6).u32(k_kn5_max_count + 1).zeros(64).bytes();
         },
         Kn5Fault::TooLarge},
        {"node kind 4", [] { return headed().dummy("R", 1).node_head(4, "X", 0).zeros(200).bytes(); },
         Kn5Fault::BadNodeKind},
        {"node kind 0", [] { return headed().node_head(0, "R", 0).bytes(); }, Kn5Fault::BadNodeKind},
        {"no root node", [] { return headed().bytes(); }, Kn5Fault::Truncated},
        {"a child missing", [] { return headed().dummy("R", 2).dummy("A", 0).u32(1).zeros(36).bytes(); },
         Kn5Fault::Truncated},
        {"child count lying", [] { return headed().dummy("R", 5'000'000).dummy("A", 0).bytes(); },
         Kn5Fault::Truncated},
        {"vertex count lying",
         [] { return headed().node_head(2, "M", 0).zeros(3).u32(10'000'000).zeros(400).bytes(); },
         Kn5Fault::Truncated},
        {"vertex count past the bound",
         [] { return headed().node_head(2, "M", 0).zeros(3).u32(k_kn5_max_count + 1).bytes(); },
         Kn5Fault::TooLarge},
        {"index count lying",
         [] { return headed().node_head(2, "M", 0).zeros(3).u32(0).u32(3'000'000).zeros(100).bytes(); },
         Kn5Fault::Truncated},
        {"bone count lying", [] { return headed().node_head(3, "S", 0).zeros(3).u32(90'000).zeros(500).bytes(); },
         Kn5Fault::Truncated},
        {"mesh tail cut", [] { return one_box().substr(0, one_box().size() - 1); }, Kn5Fault::Truncated},
        {"name length of 2^24 + 1, all there",
         [] { return headed().u32(1).u32(k_kn5_max_count + 1).zeros(k_kn5_max_count + 1).bytes(); },
         Kn5Fault::TooLarge},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fault_of(c.bytes()), c.fault);
    }
}

TEST(Kn5Reader, ALyingCountIsRefusedWhereItStandsWithTheBytesItWouldNeed) {
    const std::string bytes = headed().node_head(2, "M", 0).zeros(3).u32(10'000'000).zeros(400).bytes();
    const auto model = read_kn5_model(bytes);
    ASSERT_FALSE(model);
    EXPECT_EQ(model.error().fault, Kn5Fault::Truncated);
    EXPECT_EQ(model.error().value, 440'000'000u);
    EXPECT_EQ(model.error().position, bytes.size() - 400);
}

TEST(Kn5Reader, ANodeKindErrorNamesTheKindAndWhereTheNodeBegins) {
    Kn5Writer w = headed();
    w.dummy("R", 1);
    const std::size_t at = w.size();
    w.node_head(9, "X", 0).zeros(100);
    const auto model = read_kn5_model(w.bytes());
    ASSERT_FALSE(model);
    EXPECT_EQ(model.error(), (Kn5Error{Kn5Fault::BadNodeKind, at, 9}));
}

TEST(Kn5Reader, AChainDeeperThanTheBoundIsRefusedAtItsFirstNodeTooDeep) {
    Kn5Writer w = headed();
    std::size_t too_deep_at = 0;
    for (std::size_t depth = 1; depth <= 54'000; ++depth) {
        if (depth == k_kn5_max_depth + 1) too_deep_at = w.size();
        w.dummy("N", depth < 54'000 ? 1 : 0);
    }
    const auto model = read_kn5_model(w.bytes());
    ASSERT_FALSE(model);
    EXPECT_EQ(model.error(), (Kn5Error{Kn5Fault::TooLarge, too_deep_at, k_kn5_max_depth + 1}));
}

TEST(Kn5Reader, AChainAtTheBoundIsRead) {
    Kn5Writer w = headed();
    for (std::size_t depth = 1; depth <= k_kn5_max_depth; ++depth) w.dummy("N", depth < k_kn5_max_depth ? 1 : 0);
    EXPECT_EQ(read_ok(w.bytes()).dummies.size(), k_kn5_max_depth);
}

TEST(Kn5Reader, EveryCutOfASmallModelIsAnError) {
    const std::string whole = testing::synthetic_car_kn5({.stations = 6, .ring = 4});
    ASSERT_TRUE(read_kn5_model(whole));
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const auto model = read_kn5_model(std::string_view(whole).substr(0, n));
        ASSERT_FALSE(model) << "cut at " << n;
    }
}

TEST(Kn5Reader, ADamagedByteAnywhereGivesAModelOrAnErrorNeverMore) {
    const std::string whole = testing::synthetic_car_kn5({.stations = 6, .ring = 4});
    for (unsigned char value : {0x00, 0x7F, 0xFF}) {
        for (std::size_t i = 0; i < whole.size(); ++i) {
            std::string damaged = whole;
            damaged[i] = static_cast<char>(value);
            const auto model = read_kn5_model(damaged);
            if (!model) continue;
            for (const Kn5Mesh& m : model->meshes)
                for (const auto& t : m.triangles)
                    for (std::uint32_t v : t) ASSERT_LT(v, m.vertices.size()) << "byte " << i;
        }
    }
}

TEST(Kn5Reader, KeepsTrianglesWhoseIndicesAllLieInsideTheMesh) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> indices;
        std::vector<std::array<std::uint32_t, 3>> triangles;
    };
    const std::vector<Case> cases{
        {"an index equal to the vertex count drops its triangle", {0, 1, 2, 1, 2, 4, 2, 3, 1}, {{0, 1, 2}, {2, 3, 1}}},
        {"seven indices make two triangles", {0, 1, 2, 1, 2, 3, 3}, {{0, 1, 2}, {1, 2, 3}}},
        {"two indices make none", {0, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kn5Writer w = headed();
        w.mesh("M", 0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, c.indices);
        const Kn5Model model = read_ok(w.bytes());
        ASSERT_EQ(model.meshes.size(), 1u);
        EXPECT_EQ(model.meshes[0].triangles, c.triangles);
    }
}

TEST(Kn5Reader, PlacesNodesWithRowVectorMatricesAndMeshesDoNotMoveTheirChildren) {
    // The root turns a quarter about y (x becomes −z) and moves 10 along x.
    const testing::Kn5Matrix turn{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {10, 0, 0, 1}}};
    Kn5Writer w = headed();
    w.dummy("ROOT", 2, turn);
    w.dummy("HUB", 0, testing::kn5_translation(1, 2, 0));
    w.mesh("SHELL", 2, {{1, 0, 0}}, {});
    w.mesh("INNER", 0, {{0, 0, 1}}, {});
    w.dummy("UNDER_SHELL", 0, testing::kn5_translation(0, 0, 3));
    const Kn5Model model = read_ok(w.bytes());

    ASSERT_EQ(model.dummies.size(), 3u);
    expect_near(model.dummies[0].position, {10, 0, 0});
    expect_near(model.dummies[1].position, {10, 2, -1});
    // Under the mesh, placed by the root's matrix, not the mesh's.
    expect_near(model.dummies[2].position, {13, 0, 0});
    ASSERT_EQ(model.meshes.size(), 2u);
    expect_near(model.meshes[0].vertices[0], {10, 0, -1});
    expect_near(model.meshes[1].vertices[0], {11, 0, 0});
    EXPECT_EQ(model.path(model.meshes[1].node), (std::vector<std::string_view>{"ROOT", "SHELL", "INNER"}));
    EXPECT_EQ(model.name(model.dummies[2].node), "UNDER_SHELL");
}

TEST(Kn5Reader, ASkinnedMeshStepsOverItsBonesAndItsLongerVertices) {
    std::vector<testing::Kn5Point> ten;
    for (int i = 0; i < 10; ++i) ten.push_back({static_cast<float>(i), 0, 0});
    Kn5Writer w = headed();
    w.dummy("ROOT", 2).skinned_mesh("SKIN", 0, 2, ten, {0, 1, 9}).dummy("AFTER", 0, testing::kn5_translation(0, 5, 0));
    const Kn5Model model = read_ok(w.bytes());
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].vertices.size(), 10u);
    expect_near(model.meshes[0].vertices[9], {9, 0, 0});
    EXPECT_EQ(model.meshes[0].triangles.size(), 1u);
    ASSERT_EQ(model.dummies.size(), 2u);
    EXPECT_EQ(model.name(model.dummies[1].node), "AFTER");
    expect_near(model.dummies[1].position, {0, 5, 0});
}

// Driver models and some cars hold skinned meshes beside plain ones; each kind is read to its
// own end, whichever comes first, in both versions of the file.
TEST(Kn5Reader, PlainAndSkinnedMeshesInEitherOrderAndBothVersions) {
    const std::vector<testing::Kn5Point> tri{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    for (std::uint32_t version : {5u, 6u}) {
        for (bool skinned_first : {false, true}) {
            Kn5Writer w(version);
            w.no_textures_or_materials().dummy("ROOT", 3);
            if (skinned_first)
                w.skinned_mesh("DRIVER", 0, 3, tri, {0, 1, 2}).mesh("BODY", 0, tri, {0, 1, 2});
            else
                w.mesh("BODY", 0, tri, {0, 1, 2}).skinned_mesh("DRIVER", 0, 3, tri, {0, 1, 2});
            w.dummy("AFTER", 0, testing::kn5_translation(0, 5, 0));
            auto model = read_kn5_model(w.bytes());
            ASSERT_TRUE(model) << "version " << version << (skinned_first ? ", skinned first: " : ", plain first: ")
                               << describe(model.error());
            ASSERT_EQ(model->meshes.size(), 2u);
            EXPECT_EQ(model->name(model->meshes[0].node), skinned_first ? "DRIVER" : "BODY");
            for (const Kn5Mesh& m : model->meshes) {
                ASSERT_EQ(m.vertices.size(), 3u);
                expect_near(m.vertices[2], {0, 0, 3});
                EXPECT_EQ(m.triangles.size(), 1u);
            }
            ASSERT_EQ(model->dummies.size(), 2u);
            expect_near(model->dummies[1].position, {0, 5, 0});
        }
    }
}

TEST(Kn5Reader, StepsOverTexturesAndMaterialsAndIgnoresBytesAfterTheTree) {
    for (std::uint32_t version : {5u, 6u}) {
        SCOPED_TRACE(version);
        Kn5Writer w(version);
        w.textures({{"a.dds", "1234"}, {"b.dds", ""}}).materials(2, 3, 2);
        w.dummy("ROOT", 1).mesh("BODY", 0, box_vertices({0, 0, 0}, {1, 1, 1}), box_indices());
        w.raw("trailing bytes that are not a node");
        const Kn5Model model = read_ok(w.bytes());
        ASSERT_EQ(model.meshes.size(), 1u);
        EXPECT_EQ(model.meshes[0].vertices.size(), 8u);
        EXPECT_EQ(model.meshes[0].triangles.size(), 12u);
    }
}

TEST(Kn5Reader, ReadsANameOfInvalidUtf8WithReplacementCharacters) {
    Kn5Writer w = headed();
    w.dummy("WHEEL\xFF_LF\xC3", 0);
    EXPECT_EQ(read_ok(w.bytes()).nodes[0].name, "WHEEL\xEF\xBF\xBD_LF\xEF\xBF\xBD");
}

}  // namespace
}  // namespace korvane
