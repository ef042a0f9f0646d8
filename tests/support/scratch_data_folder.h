#pragma once

// Points the per-user data folder at a fresh temp folder for one test (through
// XDG_CONFIG_HOME) and puts the old value back after it.
//
//   class MyTest : public testing::ScratchDataFolder {};
//   TEST_F(MyTest, ...) { data() / "modules.json"; }

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace korvane::testing {

class ScratchDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        ::setenv("XDG_CONFIG_HOME", tmp_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    // The data folder as the program sees it during the test (not created).
    std::filesystem::path data() const { return tmp_.path() / "Korvane" / "config"; }
    const TempFolder& tmp() const { return tmp_; }

private:
    TempFolder tmp_;
    std::optional<std::string> saved_;
};

}  // namespace korvane::testing
