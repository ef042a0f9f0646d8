#pragma once

// Installing a cloud setup: its file written into <setups>/<car>/downloaded, where the
// game lists it as "Downloaded". The checks run in a fixed order and the first that fails
// gives the one-line outcome ("Err: …"); a success reads "✅ SAVED to <car>!".

#include <optional>
#include <string>
#include <string_view>

#include "games/setup_operations.h"
#include "games/car_setup.h"
#include "setups/setup_cloud_shared.h"

namespace korvane {

struct SetupInstallOutcome {
    bool succeeded = false;
    std::string status;  // the status text the attempt leaves

    bool operator==(const SetupInstallOutcome&) const = default;
};

// Checks and writes on the calling thread: the car, the setup operations, the setups
// folder (from `documents`, else the user's Documents), the car's folder (made when
// missing), that the file stays inside it, then the write.
SetupInstallOutcome install_setup(const CarSetup& setup, std::string_view target_car, const SetupOperations* ops,
                             std::optional<std::string_view> documents);

// The file a setup installs as: the same name the install writes.
std::string installed_setup_file_name(const CarSetup& setup);

// The line under INSTALL.
struct InstallResult {
    bool succeeded = false;
    std::string text;

    bool operator==(const InstallResult&) const = default;
};

// A click on INSTALL: the outcome goes into cloud_error (held for the whole attempt); after
// a write, fetch_state goes back to NotFetched so the manager lists the car again. A setup
// that did not come from the cloud is not installed: the line repeats the status text.
InstallResult install_cloud_setup(SetupCloudShared& shared, const CarSetup& setup, std::string_view target_car,
                                  const SetupOperations* ops);

}  // namespace korvane
