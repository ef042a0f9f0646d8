#include "platform/thread_name.h"

#include <pthread.h>

#include "base/text.h"

namespace korvane::platform {

namespace {

// The kernel keeps 15 bytes plus the terminator.
constexpr std::size_t k_max_name = 15;

}  // namespace

void set_current_thread_name(std::string_view name) {
    const std::string cut(utf8_prefix(name, k_max_name));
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
