#include "storage/replace_file.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace korvane {

namespace {

// One lock per target for the life of the process; module files are few.
std::mutex& target_lock(const std::filesystem::path& target) {
    static std::mutex table_lock;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::error_code ec;
    std::filesystem::path key = std::filesystem::absolute(target, ec);
    if (ec) key = target;
    std::lock_guard guard(table_lock);
    auto& slot = locks[key.lexically_normal().string()];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

}  // namespace

void replace_file(const std::filesystem::path& target, std::string_view bytes) {
    (void)try_replace_file(target, bytes);
}

std::expected<void, std::string> try_replace_file(const std::filesystem::path& target, std::string_view bytes) {
    std::lock_guard guard(target_lock(target));
    std::error_code ec;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) return std::unexpected("the folder " + target.parent_path().string() + " cannot be made (" + ec.message() + ")");
    }
    std::filesystem::path temporary = target;
    temporary.replace_extension("writing");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
        }
        if (!out) return std::unexpected(temporary.string() + " cannot be written");
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        return std::unexpected(temporary.filename().string() + " cannot take the place of " + target.string() + " (" +
                               ec.message() + ")");
    }
    return {};
}

}  // namespace korvane
