// Installing a cloud setup over a temp Documents folder: every outcome in the order the
// checks run, the file's name and place, and what the click leaves in the shared block.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "games/assetto_corsa/setup_files.h"
#include "games/setup_install.h"
#include "support/setup_fixtures.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

CarSetup race_wet(std::string car = "ks_a") { return testing::cloud_setup("Race / Wet", std::move(car)); }

const SetupOperations& ac() { return games::assetto_corsa_setup_operations(); }

SetupOperations without_documents() {
    SetupOperations ops = ac();
    ops.setups_folder = [](std::optional<std::string_view>) -> std::optional<fs::path> { return std::nullopt; };
    return ops;
}

TEST(InstallSetup, EachOutcomeInTheOrderTheChecksRun) {
    const SetupOperations no_documents = without_documents();
    struct Case {
        const char* what;
        CarSetup setup;
        std::string target;
        const SetupOperations* ops;
        std::function<void(const fs::path& setups)> arrange;
        std::string status;  // exact, or the prefix when ends with "…"
    };
    const Case cases[] = {
        {"the car is checked before anything else", race_wet("ks_b"), "ks_a", nullptr, {},
         "Err: Car mismatch! (ks_b != ks_a)"},
        {"a setup without a car goes into the target", race_wet(""), "ks_a", nullptr, {},
         "Err: this game keeps no setups this program can write"},
        {"no setup operations", race_wet(), "ks_a", nullptr, {},
         "Err: this game keeps no setups this program can write"},
        {"no documents folder", race_wet(), "ks_a", &no_documents, {}, "Err: No Assetto Corsa documents folder found"},
        {"a car named only by dots", race_wet(""), "...", &ac(), {}, "Err: unsafe filename rejected"},
        {"a car named .", race_wet(""), ".", &ac(), {}, "Err: unsafe filename rejected"},
        // Both came to one _unknown folder.
        {"a car named ..", race_wet(""), "..", &ac(), {}, "Err: unsafe filename rejected"},
        {"a car named .../...", race_wet(""), ".../...", &ac(), {}, "Err: unsafe filename rejected"},
        {"a file where the downloaded folder belongs", race_wet(), "ks_a", &ac(),
         [](const fs::path& setups) { testing::write_file(setups / "ks_a" / "downloaded", "a file"); },
         "Err: Could not create directory"},
        {"a folder where the setup file belongs", race_wet(), "ks_a", &ac(),
         [](const fs::path& setups) { fs::create_directories(setups / "ks_a" / "downloaded" / "Jo_Race__Wet.ini" / "x"); },
         "Err: …"},
        {"written", race_wet(), "ks_a", &ac(), {}, "✅ SAVED to ks_a!"},
    };
    for (const Case& c : cases) {
        testing::TempFolder docs;
        const fs::path setups = docs.path() / "Assetto Corsa" / "setups";
        if (c.arrange) c.arrange(setups);
        const SetupInstallOutcome got = install_setup(c.setup, c.target, c.ops, docs.path().string());
        if (c.status.ends_with("…")) {
            const std::string prefix = c.status.substr(0, c.status.size() - std::string("…").size());
            EXPECT_TRUE(got.status.starts_with(prefix) && got.status.size() > prefix.size()) << c.what << ": " << got.status;
            EXPECT_FALSE(got.succeeded) << c.what;
        } else {
            EXPECT_EQ(got.status, c.status) << c.what;
            EXPECT_EQ(got.succeeded, c.status.starts_with("✅")) << c.what;
        }
        if (std::string(c.what).starts_with("a car named")) {
            EXPECT_FALSE(fs::exists(setups / "downloaded")) << c.what << ": nothing made beside the cars";
        }
    }
}

TEST(InstallSetup, WritesTheSetupFileUnderItsInstallNameAndReplacesItTheSecondTime) {
    testing::TempFolder docs;
    CarSetup setup = race_wet();
    ASSERT_TRUE(install_setup(setup, "ks_a", &ac(), docs.path().string()).succeeded);
    const fs::path file = docs.path() / "Assetto Corsa/setups/ks_a/downloaded/Jo_Race__Wet.ini";
    EXPECT_EQ(testing::read_file(file), games::setup_ini_text(setup));
    setup.fuel = 55;
    ASSERT_TRUE(install_setup(setup, "ks_a", &ac(), docs.path().string()).succeeded);
    EXPECT_EQ(testing::read_file(file), games::setup_ini_text(setup));
    EXPECT_EQ(installed_setup_file_name(setup), "Jo_Race__Wet.ini");

    // The game lists it again as one of the car's downloaded setups.
    const std::vector<CarSetup> listed = games::list_setups("ks_a", "monza", docs.path().string());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].source, "Downloaded");
    EXPECT_EQ(listed[0].fuel, 55u);
}

TEST(InstallSetup, TheCarFolderIsTheSafeFormOfTheTargetCar) {
    testing::TempFolder docs;
    ASSERT_TRUE(install_setup(race_wet(""), "my car/v2", &ac(), docs.path().string()).succeeded);
    EXPECT_TRUE(fs::is_regular_file(docs.path() / "Assetto Corsa/setups" / games::safe_setup_file_name("my car/v2") /
                                    "downloaded/Jo_Race__Wet.ini"));
}

TEST(InstallCloudSetup, LeavesItsOutcomeInTheStatusTextAndAsksForANewListingAfterAWrite) {
    testing::TempFolder docs;
    SetupCloudShared shared(SetupCloudFetches{});
    shared.documents_folder_text.set(docs.path().string());
    const CloudFetchState done = CloudFetchState::at(CloudFetchState::Step::Done);

    shared.fetch_state.set(done);
    shared.cloud_error.set("Fetch failed: earlier");
    EXPECT_EQ(install_cloud_setup(shared, race_wet("ks_b"), "ks_a", &ac()),
              (InstallResult{false, "Err: Car mismatch! (ks_b != ks_a)"}));
    EXPECT_EQ(shared.cloud_error.copy(), "Err: Car mismatch! (ks_b != ks_a)") << "replaced, not appended";
    EXPECT_EQ(shared.fetch_state.copy(), done);

    EXPECT_EQ(install_cloud_setup(shared, race_wet(), "ks_a", &ac()), (InstallResult{true, "installed into ks_a"}));
    EXPECT_EQ(shared.cloud_error.copy(), "✅ SAVED to ks_a!");
    EXPECT_EQ(shared.fetch_state.copy().step, CloudFetchState::Step::NotFetched);

    // Only setups from the cloud are installed; the line repeats the status as it stands.
    shared.fetch_state.set(done);
    CarSetup local = race_wet();
    local.from_cloud = false;
    local.name = "local";
    EXPECT_EQ(install_cloud_setup(shared, local, "ks_a", &ac()), (InstallResult{false, "✅ SAVED to ks_a!"}));
    EXPECT_FALSE(fs::exists(docs.path() / "Assetto Corsa/setups/ks_a/downloaded/Jo_local.ini"));
    EXPECT_EQ(shared.fetch_state.copy(), done);
}

}  // namespace
}  // namespace korvane
