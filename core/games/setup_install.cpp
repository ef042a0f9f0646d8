#include "games/setup_install.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "games/assetto_corsa/setup_files.h"
#include "storage/atomic_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The file stays directly inside the folder it is meant for: both resolve, and to the same
// place. When either cannot be resolved nothing is written.
bool stays_inside(const fs::path& folder, const fs::path& target) {
    std::error_code a, b;
    const fs::path want = fs::canonical(folder, a);
    const fs::path got = fs::canonical(target.parent_path(), b);
    return !a && !b && want == got;
}

}  // namespace

std::string installed_setup_file_name(const CarSetup& setup) {
    return games::install_file_name(setup.author, setup.name);
}

SetupInstallOutcome install_setup(const CarSetup& setup, std::string_view target_car, const SetupOperations* ops,
                             std::optional<std::string_view> documents) {
    auto failed = [](std::string text) { return SetupInstallOutcome{false, std::move(text)}; };
    if (!setup.car_id.empty() && setup.car_id != target_car) {
        return failed(fmt::format("Err: Car mismatch! ({} != {})", setup.car_id, target_car));
    }
    if (ops == nullptr || ops->setups_folder == nullptr || ops->setup_ini_text == nullptr) {
        return failed("Err: this game keeps no setups this program can write");
    }
    const std::optional<fs::path> setups = ops->setups_folder(documents);
    if (!setups) return failed("Err: No Assetto Corsa documents folder found");

    // A car of dots and separators only names no folder of its own: ".." and ".../..." would
    // share one.
    if (target_car.find_first_not_of("./\\") == std::string_view::npos) return failed("Err: unsafe filename rejected");
    const std::string car_folder = games::safe_setup_file_name(target_car);
    const fs::path folder = *setups / car_folder / "downloaded";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return failed("Err: Could not create directory");

    const fs::path target = folder / installed_setup_file_name(setup);
    if (!stays_inside(folder, target)) return failed("Err: unsafe filename rejected");

    if (auto written = write_file_atomically(target, ops->setup_ini_text(setup)); !written) {
        return failed("Err: " + written.error());
    }
    return {true, fmt::format("✅ SAVED to {}!", target_car)};
}

InstallResult install_cloud_setup(SetupCloudShared& shared, const CarSetup& setup, std::string_view target_car,
                                  const SetupOperations* ops) {
    if (!setup.from_cloud) return {false, shared.cloud_error.copy()};
    const std::string documents = shared.documents_folder_text.copy();
    const SetupInstallOutcome outcome = shared.cloud_error.with([&](std::string& status) {
        SetupInstallOutcome o = install_setup(setup, target_car, ops,
                                         documents.empty() ? std::nullopt : std::optional<std::string_view>(documents));
        status = o.status;
        return o;
    });
    if (!outcome.succeeded) return {false, outcome.status};
    shared.fetch_state.set({});
    return {true, fmt::format("installed into {}", target_car)};
}

}  // namespace korvane
