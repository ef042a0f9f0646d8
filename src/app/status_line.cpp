#include "app/status_line.h"

#include <fmt/format.h>

namespace korvane {

std::vector<StatusPiece> status_details(const StatusSnapshot& s) {
    std::vector<StatusPiece> out;
    if (s.panel_mapping_problem) {
        out.push_back({fmt::format("· the panel's mapping: {}", *s.panel_mapping_problem),
                       StatusColour::Warning});
    }
    if (const auto* to = std::get_if<SharingTo>(&s.sharing_status)) {
        out.push_back({fmt::format("· sharing to {}", to->address), StatusColour::Good});
    } else if (const auto* no = std::get_if<NotSharing>(&s.sharing_status)) {
        out.push_back({fmt::format("· not sharing: {}", no->reason), StatusColour::Alarm});
    }
    if (!s.listen_address.empty()) {
        if (!s.watched_name) {
            out.push_back({fmt::format("· listening on {}", s.listen_address), StatusColour::Grey});
        } else if (s.watched_quiet) {
            out.push_back({fmt::format("· nothing from {}", *s.watched_name), StatusColour::Warning});
        } else {
            out.push_back({fmt::format("· these are {}'s numbers", *s.watched_name), StatusColour::Good});
        }
    }
    if (s.quiet_for) {
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(*s.quiet_for);
        const float secs = static_cast<float>(whole.count()) +
                           static_cast<float>((*s.quiet_for - whole).count()) / 1e9f;
        out.push_back({fmt::format("· the game has published nothing new for {:.0f} s", secs),
                       StatusColour::Warning});
    }
    return out;
}

}  // namespace korvane
