#include "platform/workers.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/thread_name.h"

namespace korvane {

namespace {

struct Running {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

// Never destroyed: a worker may still end after the statics of the process are gone.
Running& running() {
    static Running* r = new Running;
    return *r;
}

void worker_ended() {
    Running& r = running();
    {
        std::lock_guard lock(r.mutex);
        --r.count;
    }
    r.ended.notify_all();
}

}  // namespace

bool start_detached(std::string_view name, std::function<void()> body) {
    {
        std::lock_guard lock(running().mutex);
        ++running().count;
    }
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
            worker_ended();
        });
        thread.detach();
        return true;
    } catch (const std::exception&) {
        worker_ended();
        return false;
    }
}

bool wait_for_workers(std::chrono::milliseconds limit) {
    Running& r = running();
    std::unique_lock lock(r.mutex);
    return r.ended.wait_for(lock, limit, [&] { return r.count == 0; });
}

void start_detached_or_stop(std::string_view what, std::function<void()> body) {
    if (!start_detached("", std::move(body))) {
        std::fprintf(stderr, "the %.*s thread must start\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

}  // namespace korvane
