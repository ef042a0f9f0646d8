#include "setups/setup_install.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "games/assetto_corsa/setup_files.h"
#include "games/file_bytes.h"
#include "storage/atomic_file.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Beside names tried before the attempt gives up; a folder with a hundred copies of one
// setup is a folder to tidy, not to add to.
constexpr unsigned k_last_beside = 99;
// A setup file is a few kilobytes; anything far larger is not one this program wrote.
constexpr std::size_t k_existing_max_bytes = 4u << 20;

// The file stays directly inside the folder it is meant for: both resolve, and to the same
// place. When either cannot be resolved nothing is written.
bool stays_inside(const fs::path& folder, const fs::path& target) {
    std::error_code a, b;
    const fs::path want = fs::canonical(folder, a);
    const fs::path got = fs::canonical(target.parent_path(), b);
    return !a && !b && want == got;
}

bool something_at(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// True when a file is there and does not hold `text` (a file that cannot be read differs).
// A folder in the file's place is left to the write, which names the system's reason.
bool differs_from(const fs::path& target, std::string_view text) {
    std::error_code ec;
    if (!something_at(target) || fs::is_directory(target, ec)) return false;
    const auto bytes = games::read_capped_file(target, k_existing_max_bytes);
    return !bytes || *bytes != text;
}

SetupInstallOutcome failed(std::string text) { return {false, std::move(text)}; }

}  // namespace

std::string install_car(const CarSetup& setup, std::string_view live_car, std::string_view cloud_car) {
    if (!setup.car_id.empty()) return setup.car_id;
    return std::string(live_car.empty() ? cloud_car : live_car);
}

std::string installed_setup_file_name(const CarSetup& setup) {
    return games::install_file_name(setup.author, setup.name);
}

std::string beside_file_name(std::string_view file_name, unsigned n) {
    std::string_view stem = file_name;
    std::string_view extension;
    if (const auto dot = file_name.rfind('.'); dot != std::string_view::npos && dot > 0) {
        stem = file_name.substr(0, dot);
        extension = file_name.substr(dot);
    }
    return fmt::format("{}-{}{}", stem, n, extension);
}

std::expected<InstallPlan, std::string> plan_install(const CarSetup& setup, std::string_view car,
                                                     const SetupOperations* ops,
                                                     const std::optional<fs::path>& setups_folder) {
    if (!setup.car_id.empty() && setup.car_id != car) {
        return std::unexpected(fmt::format("Err: Car mismatch! ({} != {})", setup.car_id, car));
    }
    if (ops == nullptr || ops->setups_folder == nullptr || ops->setup_ini_text == nullptr) {
        return std::unexpected(std::string("Err: this game keeps no setups this program can write"));
    }
    if (!setups_folder) return std::unexpected(std::string("Err: No Assetto Corsa documents folder found"));
    // A car of dots and separators only names no folder of its own: ".." and ".../..." would
    // share one.
    if (car.find_first_not_of("./\\") == std::string_view::npos)
        return std::unexpected(std::string("Err: unsafe filename rejected"));
    // Any other car's safe form is one plain folder name (never empty, "." or "..").
    return InstallPlan{std::string(car), *setups_folder / games::safe_setup_file_name(car) / "downloaded",
                       installed_setup_file_name(setup)};
}

SetupInstallOutcome install_planned(const CarSetup& setup, const InstallPlan& plan, const SetupOperations& ops,
                                    ExistingFile existing) {
    std::error_code ec;
    fs::create_directories(plan.folder, ec);
    if (!ec && !fs::is_directory(plan.folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) return failed(fmt::format("Err: Could not create directory {}: {}", plan.folder.string(), ec.message()));

    fs::path target = plan.target();
    CarSetup written = setup;
    std::string text = ops.setup_ini_text(written);
    if (existing != ExistingFile::Replace && differs_from(target, text)) {
        if (existing == ExistingFile::Ask) {
            return {false,
                    fmt::format("{} is already in {} and differs from this setup (edited since it was installed?): "
                                "nothing written yet — replace it, or keep both?",
                                plan.file_name, plan.folder.string()),
                    true};
        }
        // Beside: the first free name, the copy titled after it so the two list apart.
        unsigned n = 2;
        for (; n <= k_last_beside && something_at(plan.folder / beside_file_name(plan.file_name, n)); ++n) {
        }
        if (n > k_last_beside) {
            return failed(fmt::format("Err: {} already holds {} copies of {}: nothing written", plan.folder.string(),
                                      k_last_beside, plan.file_name));
        }
        target = plan.folder / beside_file_name(plan.file_name, n);
        written.name = fmt::format("{} ({})", setup.name, n);
        text = ops.setup_ini_text(written);
    }
    if (!stays_inside(plan.folder, target)) return failed("Err: unsafe filename rejected");

    if (auto ok = write_file_atomically(target, text); !ok) return failed("Err: " + ok.error());
    return {true, fmt::format("✅ SAVED to {}!", plan.car), false, target};
}

SetupInstallOutcome install_setup(const CarSetup& setup, std::string_view target_car, const SetupOperations* ops,
                                  std::optional<std::string_view> documents, ExistingFile existing) {
    const std::optional<fs::path> folder =
        ops != nullptr && ops->setups_folder != nullptr ? ops->setups_folder(documents) : std::nullopt;
    const auto plan = plan_install(setup, target_car, ops, folder);
    if (!plan) return failed(plan.error());
    return install_planned(setup, *plan, *ops, existing);
}

InstallResult install_cloud_setup(SetupCloudShared& shared, const CarSetup& setup, const InstallPlan& plan,
                                  const SetupOperations* ops, ExistingFile existing) {
    if (!setup.from_cloud) return {false, shared.cloud_error.copy()};
    const SetupInstallOutcome outcome = shared.cloud_error.with([&](std::string& status) {
        SetupInstallOutcome o = ops != nullptr && ops->setup_ini_text != nullptr
                                    ? install_planned(setup, plan, *ops, existing)
                                    : failed("Err: this game keeps no setups this program can write");
        status = o.status;
        return o;
    });
    if (!outcome.succeeded) return {false, outcome.status, outcome.differs};
    shared.list_again = true;
    shared.wake_manager();
    return {true, fmt::format("installed into {} as {}", plan.car, outcome.written.filename().string())};
}

}  // namespace korvane
