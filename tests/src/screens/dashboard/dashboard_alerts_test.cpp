// The DASHBOARD keeps the alert settings of config.json as they were when the list of
// screens was built; a later change reaches it with the next build of the list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/screen_list.h"
#include "config/config_file.h"
#include "screens/dashboard/dashboard_screen.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

class DashboardAlerts : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    static float tyre_temp_min_of_dashboard() {
        ScreenList list = build_builtin_screens();
        auto* dash = dynamic_cast<DashboardScreen*>(list.front().get());
        EXPECT_NE(dash, nullptr);
        return dash ? dash->alerts().tyre_temp_min : -1.0f;
    }

    testing::TempFolder tmp_;
    const std::filesystem::path& folder_ = tmp_.path();
    std::optional<std::string> saved_;
};

TEST_F(DashboardAlerts, CopiedWhenTheListIsBuiltAndNotAfter) {
    AppConfig config = default_config();
    config.alerts.tyre_temp_min = 62.0f;
    ASSERT_TRUE(save_config(config));

    ScreenList list = build_builtin_screens();
    auto* dash = dynamic_cast<DashboardScreen*>(list.front().get());
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->title(), "DASHBOARD");
    EXPECT_FLOAT_EQ(dash->alerts().tyre_temp_min, 62.0f);

    config.alerts.tyre_temp_min = 55.0f;
    ASSERT_TRUE(save_config(config));
    EXPECT_FLOAT_EQ(dash->alerts().tyre_temp_min, 62.0f) << "the built screen keeps its copy";
    EXPECT_FLOAT_EQ(tyre_temp_min_of_dashboard(), 55.0f) << "a new list reads the file again";
}

TEST_F(DashboardAlerts, DefaultsWhenTheFileCannotBeRead) {
    // A folder where config.json belongs cannot be read as a file.
    std::filesystem::create_directories(folder_ / "Korvane" / "config" / "config.json");
    EXPECT_FLOAT_EQ(tyre_temp_min_of_dashboard(), default_config().alerts.tyre_temp_min);
}

}  // namespace
}  // namespace korvane
