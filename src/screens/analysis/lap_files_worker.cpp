#include "screens/analysis/lap_files_worker.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/thread_name.h"

namespace korvane {

LapFilesWorker::LapFilesWorker(Lister lister, Loader loader)
    : lister_(std::move(lister)), loader_(std::move(loader)), thread_([this](std::stop_token s) { run(s); }) {}

LapFilesWorker::~LapFilesWorker() {
    thread_.request_stop();
    changed_.notify_all();
}

void LapFilesWorker::list() {
    {
        std::lock_guard lock(mutex_);
        list_wanted_ = true;
    }
    changed_.notify_all();
}

void LapFilesWorker::load(std::filesystem::path path) {
    {
        std::lock_guard lock(mutex_);
        load_wanted_ = std::move(path);
        ++load_request_;
        loaded_.reset();
    }
    changed_.notify_all();
}

void LapFilesWorker::forget_load() {
    {
        std::lock_guard lock(mutex_);
        load_wanted_.reset();
        ++load_request_;
        loaded_.reset();
    }
    changed_.notify_all();
}

std::optional<std::vector<std::filesystem::path>> LapFilesWorker::take_listing() {
    std::lock_guard lock(mutex_);
    return std::exchange(listing_, std::nullopt);
}

std::optional<LapFilesWorker::Loaded> LapFilesWorker::take_load() {
    std::lock_guard lock(mutex_);
    return std::exchange(loaded_, std::nullopt);
}

bool LapFilesWorker::busy() const {
    std::lock_guard lock(mutex_);
    return working_ || list_wanted_ || load_wanted_;
}

void LapFilesWorker::wait_idle() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !working_ && !list_wanted_ && !load_wanted_; });
}

void LapFilesWorker::run(std::stop_token stop) {
    platform::set_current_thread_name("lap-files");
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        changed_.wait(lock, stop, [&] { return list_wanted_ || load_wanted_.has_value(); });
        if (stop.stop_requested()) break;
        working_ = true;
        if (load_wanted_) {
            std::filesystem::path path = std::move(*load_wanted_);
            load_wanted_.reset();
            const std::uint64_t request = load_request_;
            lock.unlock();
            std::expected<LapData, std::string> result = std::unexpected(std::string("could not read: the reader failed"));
            try {
                result = loader_(path);
            } catch (const std::exception& e) {
                result = std::unexpected(std::string("could not read: ") + e.what());
            }
            lock.lock();
            if (request == load_request_) loaded_ = Loaded{std::move(path), std::move(result)};
        } else {
            list_wanted_ = false;
            lock.unlock();
            std::vector<std::filesystem::path> files;
            try {
                files = lister_();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Saved laps not listed: %s\n", e.what());
            }
            lock.lock();
            listing_ = std::move(files);
        }
        working_ = false;
        changed_.notify_all();
    }
}

}  // namespace korvane
