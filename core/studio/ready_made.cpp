#include "studio/ready_made.h"

#include <fmt/format.h>

#include <array>
#include <system_error>

#include "kvl/compile.h"
#include "kvl/document_files.h"
#include "modules/module_files.h"
#include "modules/record_reader.h"
#include "storage/atomic_file.h"
#include "telemetry/json_text.h"

namespace korvane::studio {
namespace {

const std::array<Saved, 3> examples = {{
    {"Combined g", "g", "hypot(lat_g, lon_g)"},
    {"Revs used", "%", "rpm / 8000 * 100"},
    {"On the brakes", "", "if brake > 0.05 then 1 else 0"},
}};

std::vector<Saved> read_yours(const std::filesystem::path& path) {
    auto bytes = read_file_bounded(path, max_ready_made_bytes);
    if (!bytes || !is_valid_utf8(*bytes)) return {examples.begin(), examples.end()};
    auto lines = read_channels_file(*bytes);
    if (!lines) return {examples.begin(), examples.end()};
    return std::move(*lines);
}

void read_pack(ReadyMade& out, const FileStamp& stamp) {
    out.pack_lines.clear();
    out.pack_present = false;
    out.left_out = 0;
    if (!stamp.present || stamp.size > max_ready_made_bytes) return;
    const auto pack = read_pack_file("tyres");
    if (!pack) return;
    out.pack_present = true;
    out.pack_lines = kvl::usable_saved_channels(pack->channels);
    out.left_out = pack->channels.size() - out.pack_lines.size();
}

}  // namespace

std::span<const Saved> ready_made_examples() { return examples; }

std::expected<std::vector<Saved>, std::string> read_channels_file(std::string_view text) {
    return records::read_record<std::vector<Saved>>(text, [](const records::Json& value) {
        const records::Fields fields(value, {"channels"});
        const records::Json* list = fields.optional(0);
        return list ? records::saved_channels_from(*list, "channels") : std::vector<Saved>{};
    });
}

std::string ready_made_line(const Saved& line) {
    if (line.unit.empty()) return fmt::format("{} = {}", line.name, line.formula);
    return fmt::format("{} ({}) = {}", line.name, line.unit, line.formula);
}

FileStamp stamp_of(const std::filesystem::path& path) {
    std::error_code ec;
    FileStamp s;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return s;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return s;
    return {true, size, time};
}

const ReadyMade& ready_made_lines() {
    struct Cache {
        bool filled = false;
        std::filesystem::path channels_path;
        FileStamp channels;
        FileStamp pack;
        ReadyMade lines;
    };
    thread_local Cache cache;
    const std::filesystem::path channels_path = kvl::data_dir_path() / "channels.json";
    const FileStamp channels = stamp_of(channels_path);
    const FileStamp pack = stamp_of(pack_path("tyres"));
    if (!cache.filled || cache.channels_path != channels_path || !(cache.channels == channels)) {
        cache.lines.yours = read_yours(channels_path);
    }
    if (!cache.filled || cache.channels_path != channels_path || !(cache.pack == pack)) read_pack(cache.lines, pack);
    cache.filled = true;
    cache.channels_path = channels_path;
    cache.channels = channels;
    cache.pack = pack;
    return cache.lines;
}

}  // namespace korvane::studio
