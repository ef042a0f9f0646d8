#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvane {

// Stores a module file: the bytes go to the target's name with the extension "writing"
// (catalogue.json → catalogue.writing), which then takes the target's place by a rename.
// The target's folder is made when missing. Nothing is reported: on any failure the target
// keeps what it held, and a left-over "writing" file is overwritten by the next call.
// Calls for one target are serialised, so two writers never mix their bytes.
void replace_file(const std::filesystem::path& target, std::string_view bytes);

// The same, telling why it failed in one line: the folder could not be made, the "writing"
// file could not be written, or it could not take the target's place.
std::expected<void, std::string> try_replace_file(const std::filesystem::path& target, std::string_view bytes);

}  // namespace korvane
