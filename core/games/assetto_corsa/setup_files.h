#pragma once

// Assetto Corsa's setup files: <documents>/Assetto Corsa/setups/<car>/<track,
// "generic" or "downloaded">/*.ini, one [SECTION] with a VALUE line per setting.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/setup_operations.h"
#include "games/car_setup.h"

namespace korvane::games {

// Where the user's Documents folder is looked for when no folder is given.
using DocumentsFinder = std::function<std::optional<std::filesystem::path>()>;

// The given documents folder when it is not empty and something exists there,
// else the one the finder answers (the game's Documents by default) when it
// exists; joined with "Assetto Corsa/setups". None without either.
std::optional<std::filesystem::path> setups_folder(std::optional<std::string_view> documents);
std::optional<std::filesystem::path> setups_folder(std::optional<std::string_view> documents,
                                                   const DocumentsFinder& find_documents);

// The track's folder (unless the track is "" or "-"), then "generic", then
// "downloaded", each in the order the file system lists it. Ids that could name
// another folder (they may come from a peer) are refused: such a car lists nothing,
// such a track folder is skipped.
std::vector<CarSetup> list_setups(std::string_view car_id, std::string_view track_id,
                                  std::optional<std::string_view> documents);
std::vector<CarSetup> list_setups(std::string_view car_id, std::string_view track_id,
                                  std::optional<std::string_view> documents, const DocumentsFinder& find_documents);

// Appends one setup per readable *.ini file directly inside `folder`. Files that
// cannot be read, are not UTF-8 (after a byte-order mark) are passed over silently.
void read_setups_in_folder(const std::filesystem::path& folder, std::string_view source, std::string_view car_id,
                           std::vector<CarSetup>& out);

// Whole numbers as a setup file holds them: an optional sign ("+" only for the
// unsigned form), then ASCII digits and nothing else, within the type's range.
std::optional<std::uint32_t> parse_setup_unsigned(std::string_view text);
std::optional<std::int32_t> parse_setup_signed(std::string_view text);

std::string setup_ini_text(const CarSetup& setup);

// The text an install writes: setup_ini_text, then a section of the program's own that the
// game passes over, holding the setup's name, author and credits so the file lists under
// them again (none of the three set: no section).
std::string installed_setup_ini_text(const CarSetup& setup);
inline constexpr std::string_view k_about_section = "KORVANE_SETUP";

// The cars under a setups folder with at least one setup file in one of their folders, in
// name order; a missing folder has none.
std::vector<std::string> cars_with_setups(const std::filesystem::path& setups_folder);

// `text` made safe as one file name on every system the game runs on: no
// separators, no "..", only letters, numbers, "-", "." and "_", no device name.
std::string safe_setup_file_name(std::string_view text);

// "<first>_<second>.ini", made safe, with the dots that would end the stem dropped
// so the extension stays the file's only ending ("v2." gives "…_v2.ini").
std::string setup_file_name(std::string_view first, std::string_view second);

// The name a setup is installed under: from the safe forms of its author and name.
std::string install_file_name(std::string_view author, std::string_view name);

const SetupOperations& assetto_corsa_setup_operations();

}  // namespace korvane::games
