#include "telemetry/reading.h"

#include <array>

namespace korvane {

namespace {

constexpr std::array<std::string_view, 4> k_status_names{"Off", "Replay", "Live", "Paused"};
constexpr std::array<std::string_view, 11> k_kind_names{
    "Unknown", "Booking", "Practice", "Qualifying", "Race",     "Hotlap",
    "TimeAttack", "Drift", "Drag",     "HotStint",   "Superpole"};

template <class Enum, std::size_t N>
std::optional<Enum> from_name(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view session_status_name(SessionStatus status) {
    const auto i = static_cast<std::size_t>(status);
    return i < k_status_names.size() ? k_status_names[i] : k_status_names[0];
}

std::string_view session_kind_name(SessionKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < k_kind_names.size() ? k_kind_names[i] : k_kind_names[0];
}

std::optional<SessionStatus> session_status_from_name(std::string_view name) {
    return from_name<SessionStatus>(k_status_names, name);
}

std::optional<SessionKind> session_kind_from_name(std::string_view name) {
    return from_name<SessionKind>(k_kind_names, name);
}

}  // namespace korvane
