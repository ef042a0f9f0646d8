#include "storage/lap_saver.h"

#include <cstdio>
#include <exception>

#include "platform/thread_name.h"

namespace korvane {

LapSaver::LapSaver(std::filesystem::path sessions_root, SessionWriter::NowText now)
    : now_(now), writer_(std::move(sessions_root), std::move(now)), thread_([this] { run(); }) {}

LapSaver::~LapSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void LapSaver::save(SharedLap lap, std::string track_config) {
    if (!lap) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(Lap{std::move(lap), std::move(track_config)});
    }
    wake_.notify_one();
}

void LapSaver::start_new_session() {
    std::string started = now_();
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(NewSession{std::move(started)});
    }
    wake_.notify_one();
}

std::optional<std::string> LapSaver::last_error() const {
    std::lock_guard lock(mutex_);
    return last_error_;
}

void LapSaver::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void LapSaver::run() {
    platform::set_current_thread_name("lap-saver");
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, and everything is written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        std::optional<std::string> failure;
        try {
            if (auto* lap = std::get_if<Lap>(&job)) {
                if (auto written = writer_.write_lap(*lap->lap, lap->track_config); !written)
                    failure = written.error();
            } else {
                writer_.start_new_session(std::get<NewSession>(job).started);
            }
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown failure";
        }
        laps_written_.store(writer_.laps_written());
        if (failure) std::fprintf(stderr, "Could not save the lap: %s\n", failure->c_str());

        lock.lock();
        if (failure) last_error_ = std::move(failure);
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace korvane
