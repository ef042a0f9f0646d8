#include "studio/builds.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "kvl/document_files.h"
#include "kvl/unicode.h"
#include "modules/generation.h"
#include "storage/replace_file.h"

namespace korvane::studio {
namespace {

std::filesystem::path build_file(const std::string& name) {
    return kvl::layouts_dir() / fmt::format("{}.kvl", kvl::build_file_slug(name));
}

// Invalid UTF-8 of a file name shown as U+FFFD, one byte at a time.
std::string valid_text(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const kvl::Utf8Char c = kvl::utf8_char_at(bytes, i);
        if (c.code == U'\uFFFD') {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(bytes.substr(c.start, c.end - c.start));
        }
        i = c.end;
    }
    return out;
}

}  // namespace

std::vector<std::string> list_builds(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string file = it->path().filename().string();
        const std::size_t dot = file.rfind('.');
        if (dot == std::string::npos || dot == 0 || file.substr(dot + 1) != "kvl") continue;
        std::string stem = valid_text(std::string_view(file).substr(0, dot));
        if (kvl::build_file_slug(stem) != stem) continue;
        names.push_back(std::move(stem));
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::optional<std::string>>& build_list() {
    struct Cache {
        bool filled = false;
        std::uint64_t generation = 0;
        std::vector<std::optional<std::string>> list;
    };
    thread_local Cache cache;
    const std::uint64_t generation = module_generation.load();
    if (!cache.filled || cache.generation != generation) {
        cache.list.assign(1, std::nullopt);
        for (std::string& name : list_builds(kvl::layouts_dir())) cache.list.emplace_back(std::move(name));
        cache.filled = true;
        cache.generation = generation;
    }
    return cache.list;
}

void choose_build(const std::optional<std::string>& name) {
    const std::filesystem::path target = kvl::data_dir_path() / "layout.txt";
    if (name) {
        std::error_code ec;
        std::filesystem::create_directories(kvl::layouts_dir(), ec);
        replace_file(target, kvl::build_file_slug(*name));
    } else {
        std::error_code ec;
        std::filesystem::remove(target, ec);
    }
    module_generation.fetch_add(1);
}

MakeOutcome make_build(const std::string& name, std::string_view text) {
    const std::filesystem::path path = build_file(name);
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!ec && status.type() != std::filesystem::file_type::not_found) {
        return {MadeBuild::AlreadyThere,
                fmt::format("{} is a build already — choose it above, or give the new one another name.", name)};
    }
    if (auto written = try_replace_file(path, text); !written) {
        return {MadeBuild::NotWritten, fmt::format("{} was not made: {}.", name, written.error())};
    }
    module_generation.fetch_add(1);
    choose_build(name);
    return {MadeBuild::Made, fmt::format("{} holds what you had, and is what you are editing now.", name)};
}

std::string forget_build(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(build_file(name), ec);
    module_generation.fetch_add(1);
    if (kvl::current_build_name() == name) choose_build(std::nullopt);
    return fmt::format("{} is gone. This is the one you had.", name);
}

std::string switched_status(const std::optional<std::string>& name) {
    if (!name) return "Back to the one you had.";
    return fmt::format("{} is what you are looking at now.", *name);
}

}  // namespace korvane::studio
