#include "app/screen_list.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/placeholder_screens.h"
#include "screens/guide/guide_screen.h"
#include "screens/settings/settings_screen.h"
#include "kvl/words.h"

namespace korvane {
namespace {

class FakeScreen : public Screen {
public:
    FakeScreen(std::string title, std::optional<std::string> replaces)
        : title_(std::move(title)), replaces_(std::move(replaces)) {}
    std::string title() const override { return title_; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return replaces_; }
    void set_tab(unsigned) override {}
    void ui(LiveState&) override {}

private:
    std::string title_;
    std::optional<std::string> replaces_;
};

ModuleTab module_screen(std::string title, std::optional<std::string> replaces = std::nullopt) {
    Module module;
    module.id = "m";
    module.name = "module " + title;
    module.summary = "adds " + title;
    return {std::move(module), std::make_unique<FakeScreen>(std::move(title), std::move(replaces))};
}

std::vector<std::string> titles(const ScreenList& screens) {
    std::vector<std::string> out;
    for (const auto& s : screens) {
        out.push_back(s->title());
    }
    return out;
}

const std::vector<std::string> k_builtin = {"DASHBOARD", "TELEMETRY", "ENGINEER", "ANALYSIS",
                                            "STRATEGY",  "FFB",       "SETUP",    "RECORDS",
                                            "GUIDE",     "SETTINGS",  "MODULES"};

TEST(ScreenList, WithoutModulesTheElevenBuiltInScreensInOrder) {
    const auto built = build_screen_list(Installed{});
    EXPECT_EQ(titles(built.screens), k_builtin);
    EXPECT_TRUE(built.module_tab_entries.empty());
    for (const auto& s : built.screens) {
        EXPECT_FALSE(s->replaces().has_value()) << s->title();
    }
    EXPECT_EQ(builtin_screen_titles(), k_builtin);
}

TEST(ScreenList, BuiltInSubTabs) {
    const auto& tabs = builtin_screen_tabs();
    ASSERT_EQ(tabs.size(), 11u);
    EXPECT_EQ(tabs[1].tabs, (std::vector<std::string>{"NOW", "OVER THE LAP"}));
    EXPECT_EQ(tabs[3].tabs.size(), 8u);
    EXPECT_EQ(tabs[3].tabs.back(), "CONSISTENCY");
    EXPECT_EQ(tabs[9].tabs,
              (std::vector<std::string>{"DISPLAY", "ENGINEER", "IN-GAME PANEL", "SHARING", "SYSTEM",
                                        "ABOUT"}));
    for (std::size_t i : {0u, 4u, 5u, 8u, 10u}) {
        EXPECT_TRUE(tabs[i].tabs.empty()) << tabs[i].title;
    }
}

TEST(ScreenList, TheScreenLanguageGetsTheSameTabs) {
    publish_builtin_tabs();
    const auto& published = kvl::builtin_tabs();
    const auto& tabs = builtin_screen_tabs();
    ASSERT_EQ(published.size(), tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(published[i].title, tabs[i].title);
        EXPECT_EQ(published[i].sub_tabs, tabs[i].tabs);
    }
    ASSERT_NE(kvl::find_builtin_tab("ENGINEER"), nullptr);
    EXPECT_EQ(kvl::find_builtin_tab("ENGINEER")->size(), 3u);
}

TEST(ScreenList, InsteadOfTakesThePlaceAppendsOtherwise) {
    std::vector<ModuleTab> mods;
    mods.push_back(module_screen("CIRCUIT"));
    mods.push_back(module_screen("MY DASH", "DASHBOARD"));
    mods.push_back(module_screen("LOWER", "Dashboard"));   // differs in case: no such screen
    mods.push_back(module_screen("GHOST", "NOWHERE"));     // names nothing: appended
    mods.push_back(module_screen("SECOND", "DASHBOARD"));  // DASHBOARD is gone already
    auto built = merge_module_screens(build_builtin_screens(), std::move(mods));

    auto expected = k_builtin;
    expected[0] = "MY DASH";
    for (const char* t : {"CIRCUIT", "LOWER", "GHOST", "SECOND"}) {
        expected.push_back(t);
    }
    EXPECT_EQ(titles(built.screens), expected);

    // The menu lists exactly the appended screens, in their order, so an entry
    // never opens a different screen than it names.
    ASSERT_EQ(built.module_tab_entries.size(), 4u);
    const std::size_t main_tabs = built.screens.size() - built.module_tab_entries.size();
    EXPECT_EQ(main_tabs, 11u);
    for (std::size_t i = 0; i < built.module_tab_entries.size(); ++i) {
        EXPECT_EQ(built.module_tab_entries[i].title, built.screens[main_tabs + i]->title());
    }
    EXPECT_EQ(built.module_tab_entries[0].module_name, "module CIRCUIT");
    EXPECT_EQ(built.module_tab_entries[0].module_summary, "adds CIRCUIT");
}

TEST(ScreenList, AModuleScreenMayStandInForOneAddedBefore) {
    std::vector<ModuleTab> mods;
    mods.push_back(module_screen("STUDIO"));
    mods.push_back(module_screen("MY STUDIO", "STUDIO"));
    auto built = merge_module_screens(build_builtin_screens(), std::move(mods));
    ASSERT_EQ(built.screens.size(), 12u);
    EXPECT_EQ(built.screens[11]->title(), "MY STUDIO");
    ASSERT_EQ(built.module_tab_entries.size(), 1u);
    EXPECT_EQ(built.module_tab_entries[0].title, "MY STUDIO");
}

TEST(ScreenList, SetTabPastTheEndIsIgnoredExceptOnTheGuide) {
    PlaceholderScreen telemetry("TELEMETRY", {"NOW", "OVER THE LAP"});
    telemetry.set_tab(1);
    EXPECT_EQ(telemetry.chosen_tab(), 1u);
    telemetry.set_tab(5);
    EXPECT_EQ(telemetry.chosen_tab(), 1u);
    telemetry.set_tab(std::numeric_limits<unsigned>::max());
    EXPECT_EQ(telemetry.chosen_tab(), 1u);

    // The list's own GUIDE clamps to its chapters and takes the largest value for the
    // chapter on watching a friend drive.
    auto screens = build_builtin_screens();
    auto* guide = dynamic_cast<GuideScreen*>(screens[8].get());
    ASSERT_NE(guide, nullptr);
    guide->set_tab(std::numeric_limits<unsigned>::max());
    EXPECT_EQ(guide->chapter(), 16u);
    guide->set_tab(0);
    EXPECT_EQ(guide->chapter(), 0u);
    auto* settings = dynamic_cast<SettingsScreen*>(screens[9].get());
    ASSERT_NE(settings, nullptr);
    settings->set_tab(5);
    settings->set_tab(6);
    EXPECT_EQ(settings->tab(), 5u);
}

TEST(ScreenList, CurrentScreenAfterARebuild) {
    std::vector<ModuleTab> mods;
    mods.push_back(module_screen("CIRCUIT"));
    const auto with_circuit = merge_module_screens(build_builtin_screens(), std::move(mods));
    const auto without = build_screen_list(Installed{});

    EXPECT_EQ(find_current_screen(without.screens, std::string("ANALYSIS")), 3u);
    EXPECT_EQ(find_current_screen(with_circuit.screens, std::string("CIRCUIT")), 11u);
    EXPECT_EQ(find_current_screen(without.screens, std::string("CIRCUIT")), 10u);  // MODULES
    EXPECT_EQ(find_current_screen(without.screens, std::nullopt), 10u);

    ScreenList bare;
    bare.push_back(std::make_unique<FakeScreen>("ONLY", std::nullopt));
    EXPECT_EQ(find_current_screen(bare, std::string("GONE")), 0u);
    EXPECT_EQ(find_current_screen(ScreenList{}, std::string("GONE")), 0u);
}

TEST(ScreenList, TheGameIsAlwaysAssettoCorsa) {
    for (const char* asked : {"", "assetto_corsa", "assetto_corsa_competizione", "iracing"}) {
        EXPECT_EQ(default_game_id(asked), "assetto_corsa") << asked;
    }
}

}  // namespace
}  // namespace korvane
