#include "platform/shared_folder.h"

namespace korvane::platform {

std::filesystem::path shared_memory_folder(const Environment& env) {
    if (auto dir = env(k_shm_dir_variable); dir && !dir->empty()) {
        return std::filesystem::path(*dir);
    }
    return std::filesystem::path("/dev/shm");
}

std::filesystem::path shared_memory_folder() {
    return shared_memory_folder(process_environment());
}

bool is_valid_mapping_name(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace korvane::platform
