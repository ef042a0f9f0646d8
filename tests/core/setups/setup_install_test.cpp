// Installing a cloud setup over a temp Documents folder: every outcome in the order the
// checks run, the file's name and place, and what the click leaves in the shared block.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>

#include "games/assetto_corsa/setup_files.h"
#include "setups/setup_install.h"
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
         "Err: Could not create directory …"},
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

TEST(InstallSetup, WritesTheSetupFileUnderItsInstallNameAndAgainWhenNothingChanged) {
    testing::TempFolder docs;
    CarSetup setup = race_wet();
    setup.credits = "after a wet weekend";
    ASSERT_TRUE(install_setup(setup, "ks_a", &ac(), docs.path().string()).succeeded);
    const fs::path file = docs.path() / "Assetto Corsa/setups/ks_a/downloaded/Jo_Race__Wet.ini";
    EXPECT_EQ(testing::read_file(file), games::installed_setup_ini_text(setup));
    EXPECT_TRUE(install_setup(setup, "ks_a", &ac(), docs.path().string()).succeeded) << "the same file again";
    EXPECT_EQ(installed_setup_file_name(setup), "Jo_Race__Wet.ini");

    // The game lists it again as one of the car's downloaded setups, under the title, author
    // and credits it was installed with.
    const std::vector<CarSetup> listed = games::list_setups("ks_a", "monza", docs.path().string());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].source, "Downloaded");
    EXPECT_EQ(listed[0].name, "Race / Wet");
    EXPECT_EQ(listed[0].author, "Jo");
    EXPECT_EQ(listed[0].credits, "after a wet weekend");
    EXPECT_EQ(listed[0].fuel, 30u);
    EXPECT_FALSE(listed[0].from_cloud);
}

// The user edits the installed file (FUEL 52), then installs the cloud's copy again: it is
// not overwritten unless asked, or it is kept and the setup written beside it.
TEST(InstallSetup, AReinstallOverAnEditedFileAsksOrWritesBesideIt) {
    testing::TempFolder docs;
    const CarSetup setup = race_wet();
    ASSERT_TRUE(install_setup(setup, "ks_a", &ac(), docs.path().string()).succeeded);
    // Joined a part at a time, as the install joins them: the message shows the system's separators.
    const fs::path folder = docs.path() / "Assetto Corsa" / "setups" / "ks_a" / "downloaded";
    const fs::path file = folder / "Jo_Race__Wet.ini";
    CarSetup edited = setup;
    edited.fuel = 52;
    testing::write_file(file, games::setup_ini_text(edited));

    const SetupInstallOutcome asked = install_setup(setup, "ks_a", &ac(), docs.path().string());
    EXPECT_FALSE(asked.succeeded);
    EXPECT_TRUE(asked.differs);
    EXPECT_EQ(asked.status, "Jo_Race__Wet.ini is already in " + folder.string() +
                                " and differs from this setup (edited since it was installed?): nothing written yet "
                                "— replace it, or keep both?");
    EXPECT_EQ(testing::read_file(file), games::setup_ini_text(edited)) << "the edit is kept";

    const SetupInstallOutcome beside = install_setup(setup, "ks_a", &ac(), docs.path().string(), ExistingFile::Beside);
    ASSERT_TRUE(beside.succeeded) << beside.status;
    EXPECT_EQ(beside.written, folder / "Jo_Race__Wet-2.ini");
    EXPECT_EQ(testing::read_file(file), games::setup_ini_text(edited));
    const SetupInstallOutcome third = install_setup(setup, "ks_a", &ac(), docs.path().string(), ExistingFile::Beside);
    EXPECT_EQ(third.written, folder / "Jo_Race__Wet-3.ini") << "the first free name";

    std::vector<std::string> names;
    for (const CarSetup& s : games::list_setups("ks_a", "", docs.path().string())) names.push_back(s.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Jo_Race__Wet", "Race / Wet (2)", "Race / Wet (3)"}))
        << "the edited file lost the title when the user rewrote it; the copies list apart";

    ASSERT_TRUE(install_setup(setup, "ks_a", &ac(), docs.path().string(), ExistingFile::Replace).succeeded);
    EXPECT_EQ(testing::read_file(file), games::installed_setup_ini_text(setup)) << "replaced when told to";
}

TEST(InstallSetup, TheBesideNameKeepsTheExtensionLast) {
    EXPECT_EQ(beside_file_name("Jo_Race__Wet.ini", 2), "Jo_Race__Wet-2.ini");
    EXPECT_EQ(beside_file_name("a.b.ini", 10), "a.b-10.ini");
    EXPECT_EQ(beside_file_name("plain", 3), "plain-3");
}

TEST(InstallSetup, TheCarFolderIsTheSafeFormOfTheTargetCar) {
    testing::TempFolder docs;
    ASSERT_TRUE(install_setup(race_wet(""), "my car/v2", &ac(), docs.path().string()).succeeded);
    EXPECT_TRUE(fs::is_regular_file(docs.path() / "Assetto Corsa/setups" / games::safe_setup_file_name("my car/v2") /
                                    "downloaded/Jo_Race__Wet.ini"));
}

// A setup of another car than the one driven: the plan names that car's folder, the press
// writes exactly the file the preview named, and asks the manager to list again.
TEST(InstallCloudSetup, WritesWhereThePlanSaidIntoTheSetupsOwnCar) {
    testing::TempFolder docs;
    SetupCloudShared shared(SetupCloudFetches{});
    const fs::path setups = docs.path() / "Assetto Corsa" / "setups";
    const CarSetup mx5 = race_wet("ks_mazda_mx5_cup");
    const std::string car = install_car(mx5, "demo_gt3", "demo_gt3");
    EXPECT_EQ(car, "ks_mazda_mx5_cup") << "the car the setup is for, not the one driven";
    EXPECT_EQ(install_car(race_wet(""), "demo_gt3", "ks_b"), "demo_gt3");
    EXPECT_EQ(install_car(race_wet(""), "", "ks_b"), "ks_b");

    const auto plan = plan_install(mx5, car, &ac(), setups);
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_EQ(plan->folder, setups / "ks_mazda_mx5_cup" / "downloaded");

    shared.cloud_error.set("Fetch failed: earlier");
    EXPECT_EQ(install_cloud_setup(shared, mx5, *plan, &ac()),
              (InstallResult{true, "installed into ks_mazda_mx5_cup as Jo_Race__Wet.ini"}));
    EXPECT_TRUE(fs::is_regular_file(plan->target()));
    EXPECT_FALSE(fs::exists(setups / "demo_gt3"));
    EXPECT_EQ(shared.cloud_error.copy(), "✅ SAVED to ks_mazda_mx5_cup!") << "replaced, not appended";
    EXPECT_TRUE(shared.list_again.load());
}

TEST(InstallCloudSetup, ASetupThatCannotBeInstalledIsSaidBeforeThePress) {
    const CarSetup setup = race_wet();
    const fs::path setups = "/nowhere/Assetto Corsa/setups";
    EXPECT_EQ(plan_install(setup, "ks_b", &ac(), setups).error(), "Err: Car mismatch! (ks_a != ks_b)");
    EXPECT_EQ(plan_install(setup, "ks_a", nullptr, setups).error(),
              "Err: this game keeps no setups this program can write");
    EXPECT_EQ(plan_install(setup, "ks_a", &ac(), std::nullopt).error(), "Err: No Assetto Corsa documents folder found");
    EXPECT_EQ(plan_install(race_wet(""), "...", &ac(), setups).error(), "Err: unsafe filename rejected");
}

TEST(InstallCloudSetup, LeavesItsOutcomeInTheStatusTextAndOnlyInstallsCloudSetups) {
    testing::TempFolder docs;
    SetupCloudShared shared(SetupCloudFetches{});
    const auto plan = plan_install(race_wet(), "ks_a", &ac(), docs.path() / "Assetto Corsa" / "setups");
    ASSERT_TRUE(plan);
    testing::write_file(plan->folder, "a file where the folder belongs");
    const InstallResult failed = install_cloud_setup(shared, race_wet(), *plan, &ac());
    EXPECT_FALSE(failed.succeeded);
    EXPECT_TRUE(failed.text.starts_with("Err: Could not create directory " + plan->folder.string() + ": "))
        << failed.text;
    EXPECT_GT(failed.text.size(), ("Err: Could not create directory " + plan->folder.string() + ": ").size())
        << "with the system's reason";
    EXPECT_EQ(shared.cloud_error.copy(), failed.text);
    EXPECT_FALSE(shared.list_again.load());
    fs::remove(plan->folder);

    // Only setups from the cloud are installed; the line repeats the status as it stands.
    CarSetup local = race_wet();
    local.from_cloud = false;
    local.name = "local";
    EXPECT_EQ(install_cloud_setup(shared, local, *plan, &ac()), (InstallResult{false, failed.text}));
    EXPECT_FALSE(fs::exists(plan->folder));
}

}  // namespace
}  // namespace korvane
