#pragma once

// Points the per-user data folder at a fresh temp folder for one test (through
// XDG_CONFIG_HOME, APPDATA on Windows) and puts the old value back after it.
//
//   class MyTest : public testing::ScratchDataFolder {};
//   TEST_F(MyTest, ...) { data() / "modules.json"; }

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/environment.h"
#include "support/temp_folder.h"

namespace korvane::testing {

class ScratchDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = environment_value(k_config_home_variable);
        set_environment(k_config_home_variable, tmp_.path().string());
    }
    void TearDown() override {
        set_environment(k_config_home_variable, saved_);
    }

    // The data folder as the program sees it during the test (not created).
    std::filesystem::path data() const { return tmp_.path() / "Korvane" / "config"; }
    const TempFolder& tmp() const { return tmp_; }

private:
    TempFolder tmp_;
    std::optional<std::string> saved_;
};

}  // namespace korvane::testing
