// Screens read the configuration when the list is built: point the per-user
// folder at a scratch folder so tests never read or write the real one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "net/site.h"

namespace {

class ScratchUserFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("korvane_app_tests_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        // Requests go to a closed port on this machine, never to the program's site.
        const auto data = folder_ / "Korvane" / "config";
        std::filesystem::create_directories(data);
        std::ofstream(data / "config.json") << R"({"config_version": 1, "site_address": "http://127.0.0.1:9"})";
        korvane::set_site_address("http://127.0.0.1:9");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

const auto* const k_scratch = ::testing::AddGlobalTestEnvironment(new ScratchUserFolder);

}  // namespace
