#include "platform/open_link.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

extern char** environ;

namespace korvane::platform {

std::expected<void, std::string> open_link(std::string_view url) {
    if (!is_openable_link(url)) {
        return std::unexpected(fmt::format("\"{}\" is not a web address", url));
    }
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        return std::unexpected(fmt::format("the browser cannot be started: {}", std::strerror(rc)));
    }
    // The opener hands over to the browser and ends; reap it off the caller's thread.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

}  // namespace korvane::platform
