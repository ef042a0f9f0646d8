// The "circuit" module's tab in the screen list: on, it adds CIRCUIT first among the module
// screens, with its entry for the tab menu; fetched but not on, it adds nothing.

#include <gtest/gtest.h>

#include "screens/modules/module_tabs.h"
#include "app/screen_list.h"

namespace korvane {
namespace {

TEST(CircuitModule, AddsTheCircuitTabOnlyWhileOn) {
    Installed on;
    on.downloaded = {"circuit"};
    on.enabled = {"kvl", "circuit"};
    const std::vector<ModuleTab> tabs = module_tabs(on);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs[0].screen->title(), "CIRCUIT");
    EXPECT_EQ(tabs[0].module.id, "circuit");
    EXPECT_TRUE(tabs[0].screen->tabs().empty());
    EXPECT_FALSE(tabs[0].screen->replaces());

    const ScreenListBuild built = build_screen_list(on);
    ASSERT_GT(built.screens.size(), 11u);
    EXPECT_EQ(built.screens[11]->title(), "CIRCUIT");
    EXPECT_EQ(built.module_tab_entries[0].module_name, tabs[0].module.name);

    Installed fetched;
    fetched.downloaded = {"circuit"};
    for (const ModuleTab& tab : module_tabs(fetched)) EXPECT_NE(tab.screen->title(), "CIRCUIT");
}

}  // namespace
}  // namespace korvane
