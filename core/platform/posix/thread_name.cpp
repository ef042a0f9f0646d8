#include "platform/thread_name.h"

#include <pthread.h>

namespace korvane::platform {

namespace {

// The kernel keeps 15 bytes plus the terminator.
constexpr std::size_t k_max_name = 15;

std::string_view cut_on_character(std::string_view name, std::size_t max) {
    if (name.size() <= max) {
        return name;
    }
    std::size_t end = max;
    // Step back over UTF-8 continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

}  // namespace

void set_current_thread_name(std::string_view name) {
    const std::string cut(cut_on_character(name, k_max_name));
    pthread_setname_np(pthread_self(), cut.c_str());
}

std::string current_thread_name() {
    char buffer[k_max_name + 1] = {};
    if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) != 0) {
        return {};
    }
    return std::string(buffer);
}

}  // namespace korvane::platform
