#pragma once

// Another process cutting a file short and growing it back, over and over, for as long as
// the cutter lives: the way a publisher that restarts treats a file this program has mapped.
//
//   testing::FileCutter cutter(page_file, full_size);
//   for (...) reader.read();  // must never end the program

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

namespace korvane::testing {

class FileCutter {
public:
    FileCutter(std::filesystem::path file, std::uintmax_t full_size)
        : file_(std::move(file)), size_(full_size), thread_([this] { run(); }) {}
    ~FileCutter() { stop(); }
    FileCutter(const FileCutter&) = delete;
    FileCutter& operator=(const FileCutter&) = delete;

    // Ends the cutting with the file at its full size.
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    void run() {
        std::error_code ec;
        while (!stopping_) {
            std::filesystem::resize_file(file_, 0, ec);
            std::filesystem::resize_file(file_, size_, ec);
        }
    }

    std::filesystem::path file_;
    std::uintmax_t size_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace korvane::testing
