#include "modules/module_files.h"

#include "storage/atomic_file.h"
#include "storage/file_name.h"
#include "storage/folders.h"

namespace korvane {

std::filesystem::path data_folder_file(const std::filesystem::path& name) {
    const std::filesystem::path parent = saved_laps_folder().parent_path();
    return parent.empty() ? name : parent / name;
}

std::filesystem::path catalogue_path() { return data_folder_file("catalogue.json"); }
std::filesystem::path installed_path() { return data_folder_file("modules.json"); }
std::filesystem::path callout_settings_path() { return data_folder_file("callout.json"); }

std::filesystem::path pack_path(std::string_view id) {
    std::string kept;
    for (char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || digit || c == '-') kept += c;
    }
    // "a/b" and "ab", or "..." and "": a digest keeps apart ids that lost characters here.
    return data_folder_file(std::filesystem::path("packs") /
                            (finish_file_name(kept, id, kept.size() != id.size(), 120) + ".json"));
}

std::optional<std::string> read_module_file(const std::filesystem::path& path) {
    auto text = read_file_bounded(path, k_module_file_limit);
    if (!text) return std::nullopt;
    return std::move(*text);
}

std::optional<Pack> read_pack_file(std::string_view id) {
    const auto text = read_module_file(pack_path(id));
    if (!text) return std::nullopt;
    auto pack = read_pack(*text);
    if (!pack) return std::nullopt;
    return std::move(*pack);
}

}  // namespace korvane
