#pragma once

// The ready-made lines the studio offers: the user's own from channels.json (written by the
// user, only read here) and the formula lines of the fetched "tyres" pack. Both files are
// read again when their size or time changes, at most 256 KiB each.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/saved_channels.h"

namespace korvane::studio {

inline constexpr std::size_t max_ready_made_bytes = 256 * 1024;

// The three lines shown when channels.json cannot be read.
std::span<const Saved> ready_made_examples();

// channels.json: {"channels": [...]} (the key at most once, absent for none) or an array whose
// first element is that list; only white space after it.
std::expected<std::vector<Saved>, std::string> read_channels_file(std::string_view text);

// "Name (unit) = formula", or "Name = formula" without a unit; the parts as they are.
std::string ready_made_line(const Saved& line);

struct ReadyMade {
    std::vector<Saved> yours;
    std::vector<Saved> pack_lines;
    bool pack_present = false;
    std::size_t left_out = 0;  // the pack's channels whose formula does not compile here
};

// The size and time of a file as last seen; a change means it is read again.
struct FileStamp {
    bool present = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};

    bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const std::filesystem::path& path);

// Both lists, read again only when channels.json or packs/tyres.json changed (per thread).
const ReadyMade& ready_made_lines();

}  // namespace korvane::studio
