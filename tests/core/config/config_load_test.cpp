#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "config/config_file.h"
#include "config/config_json.h"
#include "storage/folders.h"
#include "support/environment.h"
#include "support/temp_folder.h"

namespace korvane {

namespace {

using testing::TempFolder;
using testing::read_file;
using testing::write_file;

namespace fs = std::filesystem;

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) testing::set_environment(name, *value);
    else testing::set_environment(name, std::nullopt);
}

// Each test runs with HOME in a fresh temp folder, so the data folder is its .config/Korvane/config.
class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        testing::set_environment("HOME", home_.path().string());
        testing::set_environment("XDG_CONFIG_HOME", std::nullopt);
#ifdef _WIN32
        testing::set_environment(testing::k_config_home_variable, (home_.path() / ".config").string());
#endif
        folder_ = home_.path() / ".config" / "Korvane" / "config";
    }
    void TearDown() override {
        restore("HOME", saved_home_);
        restore("XDG_CONFIG_HOME", saved_xdg_);
        restore(testing::k_config_home_variable, saved_config_home_);
    }

    fs::path file() const { return folder_ / "config.json"; }
    void write(const std::string& bytes) {
        fs::create_directories(folder_);
        write_file(file(), bytes);
    }

    std::optional<std::string> saved_home_ = env("HOME");
    std::optional<std::string> saved_xdg_ = env("XDG_CONFIG_HOME");
    std::optional<std::string> saved_config_home_ = env(testing::k_config_home_variable);
    TempFolder home_;
    fs::path folder_;
};

}  // namespace

TEST_F(ConfigFile, TheDataFolderIsInsideTheTempHome) {
    EXPECT_EQ(data_folder(), folder_);
}

TEST_F(ConfigFile, AMissingFileGivesTheDefaultsAndWritesThem) {
    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(*loaded, default_config());
    ASSERT_TRUE(fs::is_regular_file(file()));
    EXPECT_EQ(read_file(file()), config_to_text(default_config()));
}

TEST_F(ConfigFile, AFileThatIsNotAConfigurationIsKeptAsBakAndReplacedByTheDefaults) {
    const char* bad[] = {
        "{\"update_rate\": 16,",                    // cut short
        "[1, 2, 3]",                                 // not an object
        "{\"update_rate\": \"fast\"}",               // wrong type
        "{\"language\": \"German\"}",                // a name this build does not know
        "{\"alerts\": 5}",                           // a section that is not an object
        "{\"lan\": {\"share_hz\": true}}",           // wrong type inside a section
        "",                                          // empty
    };
    for (const char* bytes : bad) {
        write(bytes);
        auto loaded = load_config();
        ASSERT_TRUE(loaded) << bytes << ": " << loaded.error();
        EXPECT_EQ(*loaded, default_config()) << bytes;
        EXPECT_EQ(read_file(folder_ / "config.json.bak"), bytes);
        EXPECT_EQ(read_file(file()), config_to_text(default_config())) << bytes;
    }
}

// A configuration is about a kilobyte and three levels deep; files far beyond either are
// not ours, and reading them as JSON would cost gigabytes. They count as unreadable.
TEST_F(ConfigFile, FilesNestedTooDeepOrFarTooLargeAreKeptAsBakAndReplaced) {
    const std::string deep = "{\"x\": " + std::string(100, '[') + std::string(100, ']') + "}";
    const std::string large = "{}" + std::string(1024 * 1024, ' ');
    for (const std::string& bytes : {deep, large}) {
        write(bytes);
        auto loaded = load_config();
        ASSERT_TRUE(loaded) << bytes.size() << ": " << loaded.error();
        EXPECT_EQ(*loaded, default_config()) << bytes.size();
        EXPECT_TRUE(read_file(folder_ / "config.json.bak") == bytes) << bytes.size();
        EXPECT_EQ(read_file(file()), config_to_text(default_config())) << bytes.size();
    }
    // Shallow nesting in an unknown member is still fine.
    write("{\"x\": [[[1]]], \"update_rate\": 20}");
    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->update_rate, 20u);
}

TEST_F(ConfigFile, AFolderInPlaceOfTheFileIsAnError) {
    fs::create_directories(file());
    auto loaded = load_config();
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("folder"), std::string::npos) << loaded.error();
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_FALSE(fs::exists(folder_ / "config.json.bak"));
}

TEST_F(ConfigFile, OutOfRangeValuesAreClampedAndTheFileRewritten) {
    AppConfig wild = default_config();
    wild.update_rate = 1;
    wild.history_size = 1'000'000;
    wild.target_tyre_pressure = 80;
    wild.alerts.tyre_pressure_min = 10;
    wild.alerts.tyre_temp_min = 150;  // above the maximum: the pair is swapped
    wild.alerts.tyre_temp_max = 90;
    wild.alerts.brake_temp_max = 5000;
    write(config_to_text(wild));

    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->update_rate, 5u);
    EXPECT_EQ(loaded->history_size, 10000u);
    EXPECT_EQ(loaded->target_tyre_pressure, 45.0f);
    EXPECT_EQ(loaded->alerts.tyre_pressure_min, 15.0f);
    EXPECT_EQ(loaded->alerts.tyre_temp_min, 90.0f);
    EXPECT_EQ(loaded->alerts.tyre_temp_max, 150.0f);
    EXPECT_EQ(loaded->alerts.brake_temp_max, 1200.0f);
    EXPECT_EQ(read_file(file()), config_to_text(*loaded));
    EXPECT_FALSE(fs::exists(folder_ / "config.json.bak"));
}

TEST_F(ConfigFile, NonFiniteAndOutOfTypeRangeNumbersBecomeSound) {
    write(R"({"config_version": 1, "target_tyre_pressure": null, "update_rate": -40,
              "history_size": 1e30, "fuel_safety_margin": 1e300,
              "alerts": {"tyre_temp_max": null, "wear_warning": null}})");
    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->target_tyre_pressure, 27.5f);
    EXPECT_EQ(loaded->update_rate, 5u);
    EXPECT_EQ(loaded->history_size, 10000u);
    EXPECT_TRUE(std::isfinite(loaded->fuel_safety_margin));
    EXPECT_EQ(loaded->alerts.tyre_temp_max, 105.0f);
    EXPECT_EQ(loaded->alerts.wear_warning, 96.0f);
}

TEST_F(ConfigFile, AnInRangeFileIsLeftByteForByte) {
    // Written by hand: its own spacing, key order, an unknown key and "27.50".
    const std::string bytes = [] {
        auto j = nlohmann::json::parse(config_to_text(default_config()));
        j["target_tyre_pressure"] = 27.25;
        j["lan"]["mode"] = "OnAir";
        j["something_newer"] = {1, 2};
        return j.dump(4);
    }();
    write(bytes);
    const auto before = fs::last_write_time(file());
    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->target_tyre_pressure, 27.25f);
    EXPECT_EQ(loaded->lan.mode, LanMode::OnAir);
    EXPECT_EQ(read_file(file()), bytes);
    EXPECT_EQ(fs::last_write_time(file()), before);
}

TEST_F(ConfigFile, AnOlderOrPartialFileIsMigratedAndCompleted) {
    write(R"({"update_rate": 20, "alerts": {"tyre_temp_min": 60}, "overlay": {"broadcast_to": "10.0.0.2:9001"}})");
    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->config_version, k_config_version);
    EXPECT_EQ(loaded->update_rate, 20u);
    EXPECT_EQ(loaded->alerts.tyre_temp_min, 60.0f);
    EXPECT_EQ(loaded->alerts.tyre_temp_max, 105.0f);
    EXPECT_EQ(loaded->overlay.broadcast_to, "10.0.0.2:9001");
    EXPECT_TRUE(loaded->overlay.broadcast_enabled);
    EXPECT_EQ(read_file(file()), config_to_text(*loaded));

    // A newer version than this build knows is read as usual and its number kept.
    AppConfig newer = *loaded;
    newer.config_version = k_config_version + 3;
    write(config_to_text(newer));
    EXPECT_EQ(load_config()->config_version, k_config_version + 3);
}

TEST_F(ConfigFile, SaveCreatesTheFolderAndLoadReadsBackEveryField) {
    AppConfig c = default_config();
    c.language = Language::Russian;
    c.temp_unit = TempUnit::Fahrenheit;
    c.pressure_unit = PressureUnit::Kpa;
    c.target_tyre_pressure = 26.1f;
    c.target_hot_pressure_front = 27.3f;
    c.target_hot_pressure_rear = 26.9f;
    c.fuel_safety_margin = 0.1f;
    c.update_rate = 33;
    c.history_size = 500;
    c.game = "acc";
    c.setup_cloud_base = "http://127.0.0.1:8080/cloud";
    c.alerts = {24.5f, 29.0f, 65.0f, 100.0f, 750.0f, 2.5f, 90.0f, 80.0f};
    c.overlay.broadcast_to = "192.0.2.1:9001";
    c.overlay.broadcast_name = "Анна";
    c.overlay.broadcast_enabled = false;
    c.overlay.broadcast_hz = 12.5f;
    c.overlay.receive_from = "0.0.0.0:9001";
    c.overlay.receive_enabled = false;
    c.overlay.show_fuel = false;
    c.lan = {LanMode::Both, 20.0f, true, 1.5f, false};

    ASSERT_FALSE(fs::exists(folder_));
    ASSERT_TRUE(save_config(c));
    const std::string text = read_file(file());
    EXPECT_NE(text.find("\n  \"language\": \"Russian\""), std::string::npos);  // two-space JSON
    EXPECT_NE(text.find("\"fuel_safety_margin\": 0.1,"), std::string::npos);   // shortest f32 text
    auto loaded = load_config();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(*loaded, c);
    EXPECT_EQ(read_file(file()), text);
}

TEST_F(ConfigFile, ASaveThatCannotWriteLeavesTheOldFile) {
    ASSERT_TRUE(save_config(default_config()));
    const std::string before = read_file(file());
    // Block the temporary file's name so the write fails.
    fs::create_directories(folder_ / (".config.json." + std::to_string(::getpid()) + ".tmp") / "x");
    AppConfig c = default_config();
    c.update_rate = 50;
    auto saved = save_config(c);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("could not save: ")) << saved.error();
    EXPECT_EQ(read_file(file()), before);

    // A data folder whose parent is a file.
    testing::set_environment(testing::k_config_home_variable, (home_.path() / "plain").string());
    write_file(home_.path() / "plain", "x");
    EXPECT_FALSE(save_config(c));
    EXPECT_FALSE(load_config());
}

TEST_F(ConfigFile, TwoThreadsSavingAtOnceLeaveOneWholeConfiguration) {
    AppConfig a = default_config();
    AppConfig b = default_config();
    a.game = std::string(5000, 'a');
    b.game = std::string(5000, 'b');
    b.update_rate = 40;
    std::thread ta([&] { for (int i = 0; i < 40; ++i) EXPECT_TRUE(save_config(a)); });
    std::thread tb([&] { for (int i = 0; i < 40; ++i) EXPECT_TRUE(save_config(b)); });
    std::thread reader([&] {
        for (int i = 0; i < 40; ++i) {
            auto loaded = load_config();
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(*loaded == a || *loaded == b || *loaded == default_config());
        }
    });
    ta.join();
    tb.join();
    reader.join();
    const std::string text = read_file(file());
    EXPECT_TRUE(text == config_to_text(a) || text == config_to_text(b));
    EXPECT_FALSE(fs::exists(folder_ / "config.json.bak"));
}

}  // namespace korvane
