#include "overlay/panel_mapping.h"

#include <cstdio>

#include "overlay/frame_sequence.h"

namespace korvane {

void close_panel_mapping(PanelMappingHolder* holder) {
    if (holder == nullptr) return;
    holder->mapping.close();
    delete holder;
}

std::expected<PanelMappingHandle, std::string> open_panel_mapping() {
    auto mapping = platform::create_named_mapping(k_panel_mapping_name, k_panel_frame_size);
    if (!mapping) return std::unexpected(mapping.error());
    if (mapping->size() < k_panel_frame_size)
        return std::unexpected("the mapping is smaller than one frame");
    return PanelMappingHandle(new PanelMappingHolder{std::move(*mapping)});
}

PanelWriter::PanelWriter() : PanelWriter(open_panel_mapping) {}

PanelWriter::PanelWriter(Opener opener) : opener_(std::move(opener)) {}

const std::optional<std::string>& PanelWriter::write(const PanelFrame& frame) {
    // Another process may cut the file short under the mapping, and writing past its end
    // would kill this one: the mapping is made again, which grows the file back.
    if (holder_ && !holder_->mapping.is_whole()) {
        holder_.reset();
        tried_ = false;
    }
    if (!tried_) {
        tried_ = true;
        auto opened = opener_ ? opener_()
                              : std::expected<PanelMappingHandle, std::string>(
                                    std::unexpected("no way to open the mapping was given"));
        if (opened) {
            holder_ = std::move(*opened);
        } else {
            problem_ = opened.error();
            std::fprintf(stderr, "Not writing the in-game panel's frame: %s\n", problem_->c_str());
        }
    }
    // Cut short during the write: made again on the next frame.
    if (holder_ && !write_whole_frame(holder_->mapping.bytes(), frame)) {
        holder_.reset();
        tried_ = false;
    }
    return problem_;
}

}  // namespace korvane
