#include "app/content_search.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/thread_name.h"

namespace korvane {

struct ContentSearch::Shared {
    std::mutex mutex;
    bool started = false;
    std::optional<InstalledContent> found;
};

ContentSearch::ContentSearch(Search search) : search_(std::move(search)), shared_(std::make_shared<Shared>()) {}

std::optional<InstalledContent> ContentSearch::content() {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->started) {
        shared_->started = true;
        try {
            std::thread([shared = shared_, search = search_] {
                platform::set_current_thread_name("install-search");
                InstalledContent found;
                try {
                    if (search) found = search();
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "The search for the game's files stopped: %s\n", e.what());
                }
                std::lock_guard done(shared->mutex);
                shared->found = std::move(found);
            }).detach();
        } catch (const std::exception&) {
            shared_->found = InstalledContent{};  // no thread to be had: nothing found
        }
    }
    return shared_->found;
}

}  // namespace korvane
