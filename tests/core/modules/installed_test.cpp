// modules.json, the requirement walks and the three module actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/callout_settings.h"
#include "modules/installed.h"
#include "modules/module_files.h"
#include "modules/module_list.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

using Ids = std::vector<std::string>;

Ids ids(const std::vector<const Module*>& closure) {
    Ids out;
    for (const Module* m : closure) out.push_back(m->id);
    return out;
}

Module module(std::string id, Ids requires_ids, bool fetched = false) {
    Module m;
    m.id = std::move(id);
    m.requires_ids = std::move(requires_ids);
    if (fetched) m.carried = Fetched{1, ""};
    return m;
}

class ModuleActions : public testing::ScratchDataFolder {
protected:
    std::vector<Module> list = builtin_modules("https://korvane.app");
};

TEST_F(ModuleActions, TurningOnBringsEverythingItNeeds) {
    struct Case {
        std::string name;
        Installed before;
        std::string id;
        Installed after;
    };
    const Case cases[] = {
        {"empty", {}, "tyres", {{"kvl", "tyres"}, {"kvl", "tyres"}}},
        {"kvl already on", {{"kvl"}, {"kvl"}}, "tyres", {{"kvl", "tyres"}, {"kvl", "tyres"}}},
        {"unknown id", {{"a"}, {"a"}}, "no-such", {{"a"}, {"a"}}},
        {"no requirement", {}, "look", {{"look"}, {"look"}}},
    };
    for (const Case& c : cases) {
        Installed i = c.before;
        turn_module_on(list, i, c.id);
        EXPECT_EQ(i, c.after) << c.name;
    }
}

TEST_F(ModuleActions, TurningOffAndDeletingTakeTheModulesThatNeedItAlong) {
    Installed both{{"kvl", "tyres"}, {"kvl", "tyres"}};
    turn_module_off(list, both, "kvl");
    EXPECT_EQ(both, (Installed{{"kvl", "tyres"}, {}}));
    EXPECT_EQ(read_installed(), both);

    Installed fetched{{"kvl", "tyres", "look"}, {"kvl", "tyres"}};
    delete_module(list, fetched, "kvl");
    EXPECT_EQ(fetched, (Installed{{"look"}, {}}));
    EXPECT_EQ(read_installed(), fetched);

    Installed three{{}, {"look", "circuit", "motion"}};
    turn_module_off(list, three, "circuit");
    EXPECT_EQ(three.enabled, (Ids{"look", "motion"}));

    Installed unknown{{"gone"}, {"gone", "look"}};
    delete_module(list, unknown, "gone");
    EXPECT_EQ(unknown, (Installed{{}, {"look"}}));
}

TEST_F(ModuleActions, AnUnknownRequirementIsPassedOver) {
    const std::vector<Module> with_missing = {module("a", {"ghost"})};
    Installed i;
    turn_module_on(with_missing, i, "a");
    EXPECT_EQ(i, (Installed{{"a"}, {"a"}}));
}

TEST(RequirementWalks, ClosuresListRequirementsFirstAndEndOnCycles) {
    const std::vector<Module> list = {module("a", {"b", "c"}), module("b", {"d"}), module("c", {"d"}),
                                      module("d", {}, true),   module("x", {"y"}), module("y", {"x"}),
                                      module("self", {"self"})};
    struct Case {
        std::string id;
        Ids closure;
        Ids needing;
        bool fetched;
    };
    const Case cases[] = {
        {"a", {"d", "b", "c", "a"}, {}, true},
        {"d", {"d"}, {"a", "b", "c"}, true},
        {"x", {"y", "x"}, {"y"}, false},
        {"self", {"self"}, {}, false},
        {"ghost", {}, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<const Module*> closure;
        collect_with_requirements(list, c.id, closure);
        EXPECT_EQ(ids(closure), c.closure) << c.id;
        EXPECT_EQ(modules_needing(list, c.id), c.needing) << c.id;
        EXPECT_EQ(first_fetched_requirement(list, c.id), c.fetched) << c.id;
    }
    const auto builtins = builtin_modules("https://korvane.app");
    EXPECT_TRUE(first_fetched_requirement(builtins, "tyres"));
    EXPECT_FALSE(first_fetched_requirement(builtins, "kvl"));
}

// 1,500 modules each needing the next: asking who needs the first walked every module's
// closure through the whole list (seconds a frame on MODULES), and the walks are as deep as
// the chain. The graph answers from what it finds, in list order, duplicates walked once.
TEST(RequirementWalks, AChainedCatalogueIsWalkedOnce) {
    std::vector<Module> list;
    constexpr int n = 1500;
    for (int i = 0; i < n; ++i) {
        list.push_back(module("m" + std::to_string(i), i + 1 < n ? Ids{"m" + std::to_string(i + 1)} : Ids{}));
    }
    list.push_back(module("m0", {"nothing"}));  // a later entry of an id is its first one
    const RequirementGraph graph(list);
    const Ids needing_last = graph.needing("m1499");
    ASSERT_EQ(needing_last.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(needing_last.front(), "m0");
    EXPECT_EQ(needing_last[n - 2], "m1498");
    EXPECT_EQ(needing_last.back(), "m0");
    EXPECT_EQ(modules_needing(graph, "m0"), Ids{});
    std::vector<const Module*> closure;
    graph.collect("m0", closure);
    ASSERT_EQ(closure.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(closure.front()->id, "m1499");
    EXPECT_EQ(closure.back(), &list[0]);
    EXPECT_EQ(graph.find("m0"), &list[0]);
    EXPECT_EQ(graph.find("nothing"), nullptr);
}

class ModuleFiles : public testing::ScratchDataFolder {};

TEST_F(ModuleFiles, AMissingOrDamagedModulesFileTurnsEverythingOff) {
    EXPECT_EQ(read_installed(), Installed{});
    testing::write_file(installed_path(), R"({"enabled": ["look"], "enabled": ["kvl"]})");
    EXPECT_EQ(read_installed(), Installed{});
    std::filesystem::remove(installed_path());
    std::filesystem::create_directories(installed_path());
    EXPECT_EQ(read_installed(), Installed{});
}

TEST_F(ModuleFiles, WritingRaisesTheCounterAndLeavesOnlyTheFile) {
    const auto before = module_generation.load();
    write_installed({{"look"}, {"look"}});
    EXPECT_EQ(module_generation.load(), before + 1);
    EXPECT_EQ(testing::read_file(data() / "modules.json"),
              "{\n  \"downloaded\": [\n    \"look\"\n  ],\n  \"enabled\": [\n    \"look\"\n  ]\n}");
    EXPECT_FALSE(std::filesystem::exists(data() / "modules.writing"));
    EXPECT_EQ(read_installed(), (Installed{{"look"}, {"look"}}));
}

TEST_F(ModuleFiles, TheStudioSwitchIsReadOncePerCounterValue) {
    ++module_generation;
    testing::write_file(installed_path(), R"({"enabled": ["kvl"]})");
    EXPECT_TRUE(studio_module_is_on());
    testing::write_file(installed_path(), R"({"enabled": []})");
    EXPECT_TRUE(studio_module_is_on());  // the same counter value: not read again
    ++module_generation;
    EXPECT_FALSE(studio_module_is_on());
}

TEST_F(ModuleFiles, CalloutSettings) {
    EXPECT_EQ(read_callout_settings(), CalloutSettings{});
    testing::write_file(callout_settings_path(), R"({"much": "Whole"})");
    EXPECT_EQ(read_callout_settings(), (CalloutSettings{CalloutWhen::Worth, CalloutMuch::Whole}));
    testing::write_file(callout_settings_path(), R"({"when": "Loud", "much": "Whole"})");
    EXPECT_EQ(read_callout_settings(), CalloutSettings{});

    const auto before = module_generation.load();
    write_callout_settings({CalloutWhen::Everything, CalloutMuch::Whole});
    EXPECT_EQ(module_generation.load(), before + 1);
    EXPECT_EQ(testing::read_file(data() / "callout.json"), "{\n  \"when\": \"Everything\",\n  \"much\": \"Whole\"\n}");
    EXPECT_EQ(read_callout_settings(), (CalloutSettings{CalloutWhen::Everything, CalloutMuch::Whole}));
}

TEST_F(ModuleFiles, APackPathKeepsLettersDigitsAndHyphensOnly) {
    EXPECT_EQ(pack_path("tyres"), data() / "packs" / "tyres.json");
    // An id that lost characters carries a digest of itself: "a/b" and "ab" shared one file,
    // and "..." was the hidden packs/.json.
    EXPECT_EQ(pack_path("my_pack"), data() / "packs" / "mypack-85c6b0f6.json");
    EXPECT_EQ(pack_path("../../etc/x-1"), data() / "packs" / "etcx-1-35d94448.json");
    EXPECT_EQ(pack_path("é/."), data() / "packs" / "_unknown-09da7d0a.json");
    EXPECT_NE(pack_path("a/b"), pack_path("ab"));
    EXPECT_EQ(pack_path("ab"), data() / "packs" / "ab.json");
    EXPECT_FALSE(pack_path("...").filename().string().starts_with('.'));
    EXPECT_EQ(pack_path(std::string(300, 'p')).filename().string().size(), 120u + 5u);
}

}  // namespace
}  // namespace korvane
