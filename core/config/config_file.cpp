#include "config/config_file.h"

#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "config/config_json.h"
#include "storage/atomic_file.h"
#include "storage/folders.h"

namespace korvane {

namespace {

constexpr const char* k_file = "config.json";
constexpr const char* k_backup = "config.json.bak";
// The file is about a kilobyte; a far larger one is not a configuration of ours and is not
// read into memory.
constexpr std::size_t k_max_bytes = 1024 * 1024;

// Loading may rewrite the file, so a load on one thread and a save on another take turns.
std::mutex& config_mutex() {
    static std::mutex m;
    return m;
}

std::expected<void, std::string> write_config(const std::filesystem::path& folder,
                                              const AppConfig& config) {
    if (auto ok = write_file_atomically(folder / k_file, config_to_text(config)); !ok)
        return std::unexpected(fmt::format("could not save: {}", ok.error()));
    return {};
}

std::expected<AppConfig, std::string> write_defaults(const std::filesystem::path& folder) {
    const AppConfig defaults = default_config();
    if (auto ok = write_config(folder, defaults); !ok) return std::unexpected(ok.error());
    return defaults;
}

}  // namespace

std::expected<AppConfig, std::string> load_config_in(const std::filesystem::path& folder) {
    std::lock_guard lock(config_mutex());
    const std::filesystem::path file = folder / k_file;

    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return write_defaults(folder);
    // Too large to be ours: unreadable, kept whole under the backup's name without reading it.
    if (status.type() == std::filesystem::file_type::regular &&
        std::filesystem::file_size(file, ec) > k_max_bytes && !ec) {
        std::filesystem::rename(file, folder / k_backup, ec);
        if (ec) return std::unexpected(fmt::format("could not keep the unreadable configuration: {}", ec.message()));
        return write_defaults(folder);
    }
    auto bytes = read_file_bounded(file, k_max_bytes);
    if (!bytes) return std::unexpected(bytes.error());

    auto parsed = config_from_text(*bytes);
    if (!parsed) {
        if (auto ok = write_file_atomically(folder / k_backup, *bytes); !ok)
            return std::unexpected(fmt::format("could not keep the unreadable configuration: {}", ok.error()));
        return write_defaults(folder);
    }

    AppConfig config = parsed->config;
    const bool migrated = migrate_config(config, parsed->complete);
    const bool clamped = clamp_config(config);
    if (migrated || clamped) {
        if (auto ok = write_config(folder, config); !ok) return std::unexpected(ok.error());
    }
    return config;
}

std::expected<void, std::string> save_config_in(const std::filesystem::path& folder,
                                                const AppConfig& config) {
    std::lock_guard lock(config_mutex());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return std::unexpected(fmt::format("could not create {}: {}", folder.string(), ec.message()));
    return write_config(folder, config);
}

std::expected<AppConfig, std::string> load_config() { return load_config_in(data_folder()); }

std::expected<void, std::string> save_config(const AppConfig& config) {
    auto saved = save_config_in(data_folder(), config);
    if (saved) config_generation.fetch_add(1);
    return saved;
}

}  // namespace korvane
