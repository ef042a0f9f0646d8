// The built-in modules and what the stored catalogue changes of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/module_files.h"
#include "modules/module_list.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

constexpr const char* k_site = "https://korvane.app";

std::vector<std::string> ids(const std::vector<Module>& list) {
    std::vector<std::string> out;
    for (const Module& m : list) out.push_back(m.id);
    return out;
}

Module catalogue_module(std::string id, std::string since, std::string name = "From the site") {
    Module m;
    m.id = std::move(id);
    m.name = std::move(name);
    m.since = std::move(since);
    m.version = "0.9";
    m.docs = "https://elsewhere/docs";
    m.carried = Fetched{3, "abc"};
    m.requires_ids = {"kvl"};
    return m;
}

const std::vector<std::string> k_builtin_ids = {"kvl", "tyres", "circuit", "logbook", "callout", "look", "motion"};

TEST(ModuleList, TheSevenBuiltInModules) {
    const std::vector<Module> list = builtin_modules("https://korvane.app/");
    EXPECT_EQ(ids(list), k_builtin_ids);
    for (const Module& m : list) {
        SCOPED_TRACE(m.id);
        EXPECT_EQ(m.version, "0.1");
        EXPECT_EQ(m.since, "0.4.8");
        EXPECT_FALSE(m.about.empty());
        EXPECT_FALSE(m.author.empty());
        EXPECT_TRUE(m.docs.starts_with("https://korvane.app/modules/")) << m.docs;
        EXPECT_EQ(m.carried, m.id == "tyres" ? Carried(Fetched{2, ""}) : Carried(InTheProgram{}));
        EXPECT_EQ(m.requires_ids, m.id == "tyres" ? std::vector<std::string>{"kvl"} : std::vector<std::string>{});
    }
    EXPECT_EQ(list[0].docs, "https://korvane.app/modules/docs/");
    EXPECT_EQ(list[1].docs, "https://korvane.app/modules/docs/#channels");
    EXPECT_EQ(list[2].cost, ModuleCost::Heavy);
    EXPECT_EQ(list[5].category, ModuleCategory::Customisation);
    EXPECT_EQ(list[6].category, ModuleCategory::Visuals);
}

TEST(ModuleList, TheCatalogueUpdatesABuiltInButNotHowItArrivesOrSinceWhen) {
    const auto list = merge_catalogue(builtin_modules(k_site), {"", {catalogue_module("tyres", "0.9.0", "New name")}});
    ASSERT_EQ(ids(list), k_builtin_ids);
    const Module& tyres = list[1];
    EXPECT_EQ(tyres.name, "New name");
    EXPECT_EQ(tyres.version, "0.9");
    EXPECT_EQ(tyres.docs, "https://elsewhere/docs");
    EXPECT_EQ(tyres.since, "0.4.8");
    EXPECT_EQ(tyres.carried, Carried(Fetched{2, ""}));
}

TEST(ModuleList, OnlyCatalogueModulesForANewerProgramAreAppended) {
    struct Case {
        std::string since;
        bool appended;
    };
    const Case cases[] = {{"0.5.0", true}, {"0.4.10", true}, {"1", true},  {"v0.5.0-beta", true},
                          {"0.4.8", false}, {"0.4.7", false}, {"", false}, {"0.4.8.9", false}};
    for (const Case& c : cases) {
        const auto list = merge_catalogue(builtin_modules(k_site), {"", {catalogue_module("wind", c.since)}});
        EXPECT_EQ(list.size(), c.appended ? 8u : 7u) << c.since;
        if (c.appended) {
            EXPECT_EQ(list.back().id, "wind");
        }
    }
}

TEST(ModuleList, ARepeatedIdCountsOnce) {
    const auto twice = merge_catalogue(builtin_modules(k_site), {"", {catalogue_module("wind", "0.5.0", "first"),
                                                                      catalogue_module("wind", "0.5.0", "second")}});
    ASSERT_EQ(twice.size(), 8u);
    EXPECT_EQ(twice.back().name, "first");
    const auto look = merge_catalogue(builtin_modules(k_site), {"", {catalogue_module("look", "0.9.0", "first look"),
                                                                     catalogue_module("look", "0.9.0", "second")}});
    ASSERT_EQ(look.size(), 7u);
    EXPECT_EQ(look[5].name, "first look");
}

class StoredCatalogue : public testing::ScratchDataFolder {};

TEST_F(StoredCatalogue, AMissingDamagedOrEmptyCatalogueGivesTheBuiltIns) {
    EXPECT_EQ(build_module_list(k_site), builtin_modules(k_site));
    for (const char* text : {"not json", R"({"generated": "x", "modules": []})", R"({"modules": [{"id": "a"}]})"}) {
        testing::write_file(catalogue_path(), text);
        EXPECT_EQ(build_module_list(k_site), builtin_modules(k_site)) << text;
    }
    testing::write_file(catalogue_path(), R"({"modules": [)" + std::string(R"({"id": "wind", "name": "W",
        "summary": "s", "about": "a", "author": "me", "created": "c", "updated": "u", "version": "1",
        "cost": "Some", "carried": "InTheProgram", "category": "Visuals", "since": "0.5", "docs": "d"}]})"));
    EXPECT_EQ(ids(build_module_list(k_site)).back(), "wind");
}

}  // namespace
}  // namespace korvane
