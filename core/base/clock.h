#pragma once

// A monotonic clock that tests can replace.

#include <chrono>
#include <cstdint>

namespace korvane {

class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;
    virtual time_point now() const = 0;
};

class SteadyClock final : public Clock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};

// Stands still until moved.
class FakeClock final : public Clock {
public:
    explicit FakeClock(time_point start = time_point{}) : now_(start) {}

    time_point now() const override { return now_; }
    void advance(duration by) { now_ += by; }
    void advance_ms(std::int64_t ms) { now_ += std::chrono::milliseconds(ms); }
    void set(time_point at) { now_ = at; }

private:
    time_point now_;
};

// The process-wide steady clock, for code that is not handed one.
const Clock& steady_clock();

// Whole milliseconds from `from` to `to`; 0 when `to` is not later.
std::int64_t elapsed_ms(Clock::time_point from, Clock::time_point to);

}  // namespace korvane
