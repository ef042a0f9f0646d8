#include "lan/name_lookup.h"

#include <exception>
#include <mutex>
#include <thread>

#include "platform/thread_name.h"

namespace korvane::lan {

struct NameLookup::Shared {
    std::mutex mutex;
    std::optional<LookupResult> result;
};

NameLookup::NameLookup(std::string host, std::string port) : shared_(std::make_shared<Shared>()) {
    try {
        std::thread([shared = shared_, host = std::move(host), port = std::move(port)] {
            platform::set_current_thread_name("lan-lookup");
            LookupResult result = std::unexpected(std::string("the lookup failed"));
            try {
                result = platform::resolve(host, port);
            } catch (const std::exception& e) {
                result = std::unexpected(std::string(e.what()));
            }
            std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
        }).detach();
    } catch (const std::exception& e) {
        shared_->result = std::unexpected(std::string("cannot start a lookup: ") + e.what());
    }
}

std::optional<LookupResult> NameLookup::poll() {
    std::lock_guard lock(shared_->mutex);
    std::optional<LookupResult> out = std::move(shared_->result);
    shared_->result.reset();
    return out;
}

}  // namespace korvane::lan
