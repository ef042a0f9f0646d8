#pragma once

// The frame mapping the in-game panel reads, and the writer that keeps it current.

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "overlay/panel_frame.h"
#include "platform/named_mapping.h"

namespace korvane {

// Holds the open mapping; dropped through close_panel_mapping.
struct PanelMappingHolder {
    platform::NamedMapping mapping;
};

// Unmaps the view and closes the mapping (a failure of either is ignored), then frees
// the holder.
void close_panel_mapping(PanelMappingHolder* holder);

struct PanelMappingCloser {
    void operator()(PanelMappingHolder* holder) const { close_panel_mapping(holder); }
};
using PanelMappingHandle = std::unique_ptr<PanelMappingHolder, PanelMappingCloser>;

// Opens (creating when missing) the panel's named mapping in the shared-memory folder.
std::expected<PanelMappingHandle, std::string> open_panel_mapping();

// Writes whole frames into the panel's mapping, opened on the first frame. When the
// mapping cannot be had the reason is kept, one line goes to standard error, and later
// frames are dropped: the panel is a side feature and the session runs on without it.
class PanelWriter {
public:
    using Opener = std::function<std::expected<PanelMappingHandle, std::string>()>;

    PanelWriter();
    explicit PanelWriter(Opener opener);

    // Answers why the panel's mapping is not available, or nothing when the frame was
    // written.
    const std::optional<std::string>& write(const PanelFrame& frame);

    const std::optional<std::string>& problem() const { return problem_; }

private:
    Opener opener_;
    PanelMappingHandle holder_;
    std::optional<std::string> problem_;
    bool tried_ = false;
};

}  // namespace korvane
