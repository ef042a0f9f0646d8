#include <chrono>

#include "engineer/engineer.h"

namespace korvane {

namespace {

constexpr auto k_hold_before_report = std::chrono::seconds(1);
constexpr auto k_forget_after = std::chrono::seconds(2);

}  // namespace

bool debounce_condition(EngineerState& state, std::string_view key, bool active,
                        const Clock& clock) {
    const EngineerInstant now = clock.now();
    auto& table = state.debounce_table;
    auto found = table.find(key);
    if (active) {
        if (found == table.end()) {
            table.emplace(std::string(key), DebounceTimes{now, now});
            return false;
        }
        found->second.last = now;
        return now - found->second.first >= k_hold_before_report;
    }
    if (found == table.end()) return false;
    if (now - found->second.last >= k_forget_after) {
        table.erase(found);
        return false;
    }
    return now - found->second.first >= k_hold_before_report;
}

}  // namespace korvane
