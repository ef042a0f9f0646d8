#include "platform/known_folders.h"

#include <sstream>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace korvane::platform {

namespace {

std::optional<std::filesystem::path> absolute_variable(const Environment& env, std::string_view name) {
    auto value = env(name);
    if (!value || value->empty() || (*value)[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(*value);
}

bool is_folder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents". Only the
// "$HOME/..." and absolute forms exist in that file.
std::optional<std::filesystem::path> documents_from_user_dirs(const std::filesystem::path& file,
                                                              const std::filesystem::path& home) {
    // Read as a plain file: a pipe put in its place must not hold the caller.
    auto text = read_plain_file(file, 64 * 1024);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string line;
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    int lines = 0;
    while (lines++ < 200 && std::getline(in, line)) {
        if (line.size() > 4096 || line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/') {
                rest.erase(0, 1);
            }
            return rest.empty() ? home : home / rest;
        }
        if (!value.empty() && value[0] == '/') {
            return std::filesystem::path(value);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> home_folder(const Environment& env) {
    return absolute_variable(env, "HOME");
}

std::optional<std::filesystem::path> home_folder() { return home_folder(process_environment()); }

std::optional<std::filesystem::path> config_home(const Environment& env) {
    if (auto xdg = absolute_variable(env, "XDG_CONFIG_HOME")) {
        return xdg;
    }
    if (auto home = home_folder(env)) {
        return *home / ".config";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> config_home() { return config_home(process_environment()); }

std::optional<std::filesystem::path> documents_folder(const Environment& env) {
    if (auto docs = absolute_variable(env, "XDG_DOCUMENTS_DIR"); docs && is_folder(*docs)) {
        return docs;
    }
    const auto home = home_folder(env);
    if (!home) {
        return std::nullopt;
    }
    if (auto conf = config_home(env)) {
        if (auto docs = documents_from_user_dirs(*conf / "user-dirs.dirs", *home); docs && is_folder(*docs)) {
            return docs;
        }
    }
    if (auto docs = *home / "Documents"; is_folder(docs)) {
        return docs;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> documents_folder() { return documents_folder(process_environment()); }

}  // namespace korvane::platform
