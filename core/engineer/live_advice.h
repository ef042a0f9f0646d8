#pragma once

// The live advice the screens and the in-game panel show: not the engineer's raw
// output, which can flicker from one reading to the next, but findings that have been
// produced without a break for a while, each held a little after it was last produced.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engineer/advice.h"

namespace korvane {

inline constexpr double k_live_advice_show_delay_s = 2.5;
inline constexpr double k_live_advice_hold_s = 4.0;
inline constexpr std::size_t k_spare_findings = 8;

struct LiveAdviceEntry {
    Advice advice;            // the latest version of the finding
    std::uint64_t order = 0;  // its position in the output of the last reading that produced it
    double first_seen = 0;    // s, start of the current unbroken run
    double last_seen = 0;     // s, the last reading that produced it
    bool shown = false;       // handed out at least once; never cleared while the entry lives
};

// Whether the entry is to be handed out now: once it has been produced by this reading for
// at least `show_delay` seconds, and on every call after that.
bool live_advice_ready(double now, double show_delay, LiveAdviceEntry& entry);
// The same, answering (order, a copy of the advice) when it is.
std::optional<std::pair<std::uint64_t, Advice>> update_live_advice(double now, double show_delay,
                                                                   LiveAdviceEntry& entry);

// The timed table one source thread keeps. Its clock counts nominal poll intervals
// (readings × update_rate), not measured time, so a test can step it exactly. The
// count is 64-bit and the seconds double: a float clock would stop advancing after
// some 73 hours of running, and every finding would then wait for ever.
class LiveAdviceTable {
  public:
    // Works in the findings of one reading, in the engineer's order, and answers the
    // list to publish, kept until the next step. An update rate of 0 counts as 1 ms.
    // The versions the findings replace go to `spares` (up to k_spare_findings of them
    // there), for the engineer to write its next findings into.
    const std::vector<Advice>& step(std::vector<Advice> findings, std::uint64_t update_rate_ms,
                                    std::vector<Advice>* spares = nullptr);

    double now() const { return now_; }
    std::size_t size() const { return entries_.size(); }

  private:
    std::uint64_t readings_ = 0;
    double now_ = 0;
    std::map<std::string, LiveAdviceEntry, std::less<>> entries_;  // category U+0001 topic
    // Kept from step to step so that a reading that changes only numbers publishes by
    // assignment into the storage of the one before, without allocating.
    std::string key_;
    struct Ready {
        std::uint64_t order;
        std::size_t seen;  // place in the table
        const Advice* advice;
    };
    std::vector<Ready> ready_;
    std::vector<Advice> published_;
};

}  // namespace korvane
