#pragma once

// Whole frames through shared memory without a lock: the u32 word at offset 0 is odd
// while a frame is being written and even once it is whole. A reader copies the
// frame and keeps the copy only when it saw the same even word before and after.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "overlay/panel_frame.h"

namespace korvane {

// Writes every byte of `frame` after the word into `target` (at least a frame long,
// 4-byte aligned), raising the word to odd before and to the next even value after.
// The frame's own word is ignored. A word left odd by a writer that died mid-frame is
// taken as the start of this write. False when the mapping under `target` was cut short
// during the write (another process may shrink its file at any moment); the program goes on.
bool write_whole_frame(std::span<std::byte> target, const PanelFrame& frame);

// A whole frame read from `source`, or nothing when `tries` attempts all met a writer or the
// mapping was cut short.
std::optional<PanelFrame> read_whole_frame(std::span<const std::byte> source, int tries = 64);

}  // namespace korvane
