#include "platform/workers.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "platform/thread_name.h"

namespace korvane {

bool start_detached(std::string_view name, std::function<void()> body) {
    try {
        std::thread thread([name = std::string(name), body = std::move(body)] {
            if (!name.empty()) platform::set_current_thread_name(name);
            try {
                body();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "a background task stopped: %s\n", e.what());
            } catch (...) {
                std::fputs("a background task stopped\n", stderr);
            }
        });
        thread.detach();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void start_detached_or_stop(std::string_view what, std::function<void()> body) {
    if (!start_detached("", std::move(body))) {
        std::fprintf(stderr, "the %.*s thread must start\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

}  // namespace korvane
