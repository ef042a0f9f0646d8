#pragma once

// Installing a cloud setup: its file written into <setups>/<car>/downloaded, where the
// game lists it as "Downloaded". The plan (which car, which folder, which file) is worked
// out before the press, so the preview says what the press then does and a setup that
// cannot be installed says so with the button off. The press creates the folder, checks
// that the file stays inside it, and writes; a file already there that differs from the
// setup is not replaced unless the user says so, or the setup is written beside it.
// Outcomes are one line ("Err: …"); a success reads "✅ SAVED to <car>!".

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "games/setup_operations.h"
#include "games/car_setup.h"
#include "setups/setup_cloud_shared.h"

namespace korvane {

// The car a setup installs into: the car it is for; a setup that names none goes into the
// driven car, else the cloud car.
std::string install_car(const CarSetup& setup, std::string_view live_car, std::string_view cloud_car);

// Where the press writes.
struct InstallPlan {
    std::string car;
    std::filesystem::path folder;  // <setups>/<safe car>/downloaded
    std::string file_name;

    std::filesystem::path target() const { return folder / file_name; }
    bool operator==(const InstallPlan&) const = default;
};

// The plan, or the one line that says why the setup cannot be installed: a car other than
// the setup's, a game without setup operations, no setups folder (`setups_folder` none), a
// car that names no folder of its own.
std::expected<InstallPlan, std::string> plan_install(const CarSetup& setup, std::string_view car,
                                                     const SetupOperations* ops,
                                                     const std::optional<std::filesystem::path>& setups_folder);

// What to do with a file of the same name that holds something else.
enum class ExistingFile {
    Ask,      // nothing written: the outcome says the file differs
    Replace,  // written over it
    Beside,   // written under the first free name "<stem>-2.ini", "-3" …
};

struct SetupInstallOutcome {
    bool succeeded = false;
    std::string status;                  // the status text the attempt leaves
    bool differs = false;                // Ask met a file that differs: nothing was written
    std::filesystem::path written = {};  // the file written, on success

    bool operator==(const SetupInstallOutcome&) const = default;
};

// The press: makes the folder, checks the file stays inside it, then writes (the plan's
// file, or the free name beside it). Errors name the path and the system's reason.
SetupInstallOutcome install_planned(const CarSetup& setup, const InstallPlan& plan, const SetupOperations& ops,
                                    ExistingFile existing = ExistingFile::Ask);

// Plan and press in one go, the setups folder found from `documents` (else the user's
// Documents).
SetupInstallOutcome install_setup(const CarSetup& setup, std::string_view target_car, const SetupOperations* ops,
                                  std::optional<std::string_view> documents, ExistingFile existing = ExistingFile::Ask);

// The file a setup installs as: the same name the install writes.
std::string installed_setup_file_name(const CarSetup& setup);

// "Jo_Race__Wet.ini" and 2: "Jo_Race__Wet-2.ini".
std::string beside_file_name(std::string_view file_name, unsigned n);

// The line under INSTALL.
struct InstallResult {
    bool succeeded = false;
    std::string text;
    bool differs = false;  // the file there differs: REPLACE IT or KEEP BOTH is offered

    bool operator==(const InstallResult&) const = default;
};

// A click on INSTALL (or on REPLACE IT / KEEP BOTH): the outcome goes into cloud_error (held
// for the whole attempt); after a write the manager is asked to list the car again. A setup
// that did not come from the cloud is not installed: the line repeats the status text.
InstallResult install_cloud_setup(SetupCloudShared& shared, const CarSetup& setup, const InstallPlan& plan,
                                  const SetupOperations* ops, ExistingFile existing = ExistingFile::Ask);

}  // namespace korvane
