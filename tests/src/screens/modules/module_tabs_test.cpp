// The tabs enabled modules add: which objects, in which order, whatever order the modules
// were turned on in, and the tab a module names as its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/generation.h"
#include "modules/module_list.h"
#include "screens/modules/module_detail.h"
#include "screens/modules/module_tabs.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

class ModuleTabs : public testing::ScratchDataFolder {
protected:
    void keep_document(std::string_view text) {
        std::filesystem::create_directories(data());
        std::ofstream(data() / "screen.kvl") << text;
        ++module_generation;
    }
};

std::vector<std::string> titles(const Installed& installed) {
    std::vector<std::string> out;
    for (const auto& s : module_screen_objects(installed)) out.push_back(s->title());
    return out;
}

TEST_F(ModuleTabs, OnlyEnabledModulesWithTabsAddThem) {
    keep_document("screen HANDS\npanel P\nSpeed = speed\n");
    EXPECT_TRUE(titles({{"motion", "callout", "look"}, {"motion", "callout"}}).empty());
    EXPECT_TRUE(titles({{"circuit", "look"}, {}}).empty());
    EXPECT_EQ(titles({{}, {"look"}}), std::vector<std::string>{"LOOK"});
}

TEST_F(ModuleTabs, TheOrderIsFixedWhateverTheOrderOfTurningOn) {
    keep_document("screen HANDS\npanel P\nSpeed = speed\nscreen CAR\npanel Q\nGear = gear\n");
    const auto tabs = module_tabs({{}, {"kvl", "look", "circuit"}});
    ASSERT_GE(tabs.size(), 4u);
    EXPECT_EQ(tabs[0].screen->title(), "CIRCUIT");
    EXPECT_EQ(tabs[0].module.id, "circuit");
    EXPECT_EQ(tabs[1].screen->title(), "LOOK");
    EXPECT_EQ(tabs[1].module.id, "look");
    std::vector<std::string> rest;
    for (std::size_t i = 2; i < tabs.size(); ++i) {
        EXPECT_EQ(tabs[i].module.id, "kvl");
        rest.push_back(tabs[i].screen->title());
    }
    EXPECT_NE(std::ranges::find(rest, "HANDS"), rest.end());
    EXPECT_LT(std::ranges::find(rest, "HANDS"), std::ranges::find(rest, "CAR"));
}

TEST_F(ModuleTabs, AnIdOutsideTheListAddsNothing) {
    std::vector<ModuleTab> tabs;
    push_module_tab(tabs, init_module_list(), "nowhere", std::move(module_screen_objects({{}, {"look"}}).front()));
    EXPECT_TRUE(tabs.empty());
    push_module_tab(tabs, init_module_list(), "look", std::move(module_screen_objects({{}, {"look"}}).front()));
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].module.name, "Look");
}

TEST_F(ModuleTabs, TheTabAModuleAddsBeyondItsRequirements) {
    keep_document("screen HANDS\npanel P\nSpeed = speed\n");
    const auto list = init_module_list();
    EXPECT_EQ(tab_added_by_module(list, "look"), "LOOK");
    EXPECT_EQ(tab_added_by_module(list, "logbook"), std::nullopt);
    EXPECT_EQ(tab_added_by_module(list, "callout"), std::nullopt);
    // The tyre pack needs the studio: the studio's tabs are not the pack's.
    EXPECT_EQ(tab_added_by_module(list, "tyres"), std::nullopt);
    EXPECT_EQ(tab_added_by_module(list, "no such module"), std::nullopt);
}

}  // namespace
}  // namespace korvane
