#pragma once

// Finding Assetto Corsa's install folder (the one that holds content/cars) and
// counting what is installed in it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

inline constexpr unsigned k_assetto_corsa_app_id = 244210;

// A non-empty hint that exists is returned unchanged. Otherwise each Steam root's
// libraries (the root itself, then its libraryfolders.vdf) are searched for the
// game's folder; none when no library holds it.
std::optional<std::filesystem::path> find_ac_install(const std::optional<std::filesystem::path>& hint = {});

// The same over given Steam roots.
std::optional<std::filesystem::path> find_ac_install(const std::optional<std::filesystem::path>& hint,
                                                     const std::vector<std::filesystem::path>& steam_roots);

// Where find_ac_install looked, in one line a user can check: the Steam libraries it read
// (the game's folder is steamapps/common/assettocorsa in one of them, holding content/cars),
// or, when there was no Steam folder at all, the usual places it tried.
std::string ac_install_search_text(const std::vector<std::filesystem::path>& steam_roots);
std::string ac_install_search_text();

// The Documents folder the game keeps its own folder ("Assetto Corsa": cfg, setups …)
// in. The user's Documents when it holds that folder; else the one inside the
// game's Proton prefix, in the library that holds the game, when that holds it;
// else the user's Documents if there is one.
std::optional<std::filesystem::path> find_ac_documents();

std::optional<std::filesystem::path> find_ac_documents(const std::optional<std::filesystem::path>& user_documents,
                                                       const std::vector<std::filesystem::path>& steam_roots);

struct InstalledContent {
    std::optional<std::filesystem::path> install;
    std::size_t cars = 0;    // folders under content/cars that hold an entry named "ui"
    std::size_t tracks = 0;  // the same under content/tracks
    std::size_t records = 0;
};

// The install folder and its car and track counts; `records` is handed through
// from the records store. With no install folder both counts are 0.
InstalledContent count_installed_content(std::size_t records = 0);

InstalledContent count_installed_content_in(const std::optional<std::filesystem::path>& install,
                                            std::size_t records);

}  // namespace korvane
