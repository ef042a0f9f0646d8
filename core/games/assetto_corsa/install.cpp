#include "games/assetto_corsa/install.h"

#include <system_error>

#include <fmt/format.h>

#include "games/steam_libraries.h"
#include "platform/known_folders.h"
#include "platform/steam.h"

namespace korvane {

namespace {

constexpr const char* k_default_folder = "assettocorsa";

bool holds_cars(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "content" / "cars", ec);
}

// Sub-folders of `folder` that hold an entry named "ui". A huge folder is walked
// to the end; each step is one directory entry.
std::size_t count_with_ui(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    std::size_t count = 0;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code e2;
        if (it->is_directory(e2) && std::filesystem::exists(it->path() / "ui", e2)) ++count;
    }
    return count;
}

}  // namespace

std::optional<std::filesystem::path> find_ac_install(const std::optional<std::filesystem::path>& hint,
                                                     const std::vector<std::filesystem::path>& steam_roots) {
    if (hint && !hint->empty()) {
        std::error_code ec;
        if (std::filesystem::exists(*hint, ec)) return hint;
    }
    for (const auto& root : steam_roots) {
        for (const auto& library : games::steam_libraries(root)) {
            auto folder = games::installed_app_folder(library, k_assetto_corsa_app_id, k_default_folder);
            if (folder && holds_cars(*folder)) return folder;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> find_ac_install(const std::optional<std::filesystem::path>& hint) {
    if (hint && !hint->empty()) {
        std::error_code ec;
        if (std::filesystem::exists(*hint, ec)) return hint;
    }
    return find_ac_install(std::nullopt, platform::steam_roots());
}

std::string ac_install_search_text(const std::vector<std::filesystem::path>& steam_roots) {
    std::string libraries;
    for (const auto& root : steam_roots) {
        for (const auto& library : games::steam_libraries(root)) {
            if (!libraries.empty()) libraries += ", ";
            libraries += library.string();
        }
    }
    if (libraries.empty()) {
#if defined(_WIN32)
        return "Found no Steam folder: the registry names none.";
#else
        return "Found no Steam folder in the usual places: ~/.local/share/Steam, ~/.steam/steam, ~/.steam/root, "
               "~/.steam/debian-installation, and Steam's Flatpak and Snap folders.";
#endif
    }
    return fmt::format("Looked for steamapps/common/assettocorsa, with content/cars in it, in the Steam libraries {}.",
                       libraries);
}

std::string ac_install_search_text() { return ac_install_search_text(platform::steam_roots()); }

std::optional<std::filesystem::path> find_ac_documents(const std::optional<std::filesystem::path>& user_documents,
                                                       const std::vector<std::filesystem::path>& steam_roots) {
    std::error_code ec;
    if (user_documents && std::filesystem::is_directory(*user_documents / "Assetto Corsa", ec)) {
        return user_documents;
    }
    for (const auto& root : steam_roots) {
        for (const auto& library : games::steam_libraries(root)) {
            const auto prefix_docs = platform::proton_documents_folder(library, k_assetto_corsa_app_id);
            if (std::filesystem::is_directory(prefix_docs / "Assetto Corsa", ec)) return prefix_docs;
        }
    }
    return user_documents;
}

std::optional<std::filesystem::path> find_ac_documents() {
    return find_ac_documents(platform::documents_folder(), platform::steam_roots());
}

InstalledContent count_installed_content_in(const std::optional<std::filesystem::path>& install,
                                            std::size_t records) {
    InstalledContent out;
    out.install = install;
    out.records = records;
    if (install) {
        out.cars = count_with_ui(*install / "content" / "cars");
        out.tracks = count_with_ui(*install / "content" / "tracks");
    }
    return out;
}

InstalledContent count_installed_content(std::size_t records) {
    return count_installed_content_in(find_ac_install(), records);
}

}  // namespace korvane
