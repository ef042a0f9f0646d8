#include "games/shared_pages_reader.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <fmt/format.h>

#include "games/ac_pages.h"
#include "games/page_bytes.h"
#include "games/wide_text.h"
#include "platform/mapped_guard.h"

namespace korvane::games {

namespace {

std::expected<platform::NamedPage, std::string> open_page(const std::filesystem::path& folder,
                                                          std::string_view name, std::size_t size,
                                                          std::string_view game) {
    auto page = platform::open_named_page(folder, name);
    if (!page) {
        return std::unexpected(fmt::format("{}: {}", game, page.error()));
    }
    if (page->size() < size) {
        return std::unexpected(fmt::format("{}: {} holds {} bytes, {} are needed", game, name,
                                           page->size(), size));
    }
    return page;
}

enum class Copy { Unchanged, Moved, CutShort };

// Copies the start of a page; Unchanged when its update counter (its first field) did not
// move while the copy was made. The publisher may cut its file short at any moment, even
// after a look at its size, so the copy runs under the mapping guard.
Copy copy_unchanged(const platform::NamedPage& page, std::vector<std::byte>& copy) {
    std::int32_t after = 0;
    const bool whole = platform::run_over_mapping([&] {
        std::memcpy(copy.data(), page.bytes().data(), copy.size());
        std::atomic_thread_fence(std::memory_order_acquire);
        std::memcpy(&after, page.bytes().data(), sizeof after);
    });
    if (!whole) return Copy::CutShort;
    return page_i32(copy, 0) == after ? Copy::Unchanged : Copy::Moved;
}

bool copy_whole(const platform::NamedPage& page, std::vector<std::byte>& copy) {
    return platform::run_over_mapping([&] { std::memcpy(copy.data(), page.bytes().data(), copy.size()); });
}

}  // namespace

SharedPagesReader::SharedPagesReader(const PageLayout& layout, std::filesystem::path folder)
    : layout_(layout), folder_(std::move(folder)) {}

std::expected<void, std::string> SharedPagesReader::connect() {
    if (connected_) {
        return {};
    }
    auto physics = open_page(folder_, k_physics_page, layout_.physics_size, layout_.game_name);
    if (!physics) return std::unexpected(physics.error());
    auto graphics = open_page(folder_, k_graphics_page, layout_.graphics_size, layout_.game_name);
    if (!graphics) return std::unexpected(graphics.error());
    auto statics = open_page(folder_, k_static_page, layout_.static_size, layout_.game_name);
    if (!statics) return std::unexpected(statics.error());

    std::vector<std::byte> static_copy(layout_.static_size);
    if (!copy_whole(*statics, static_copy)) {
        return std::unexpected(fmt::format("{}: the pages were cut short", layout_.game_name));
    }
    const std::string version = page_wide_text(static_copy, ac::statics::sm_version, ac::k_version_units);
    const bool accepted = std::find(layout_.versions.begin(), layout_.versions.end(), version) !=
                          layout_.versions.end();
    if (!accepted) {
        if (version.empty()) {
            return std::unexpected(fmt::format("{}: the game has not filled its pages yet", layout_.game_name));
        }
        return std::unexpected(fmt::format("{}: shared-memory version \"{}\" is not one this reader knows",
                                           layout_.game_name, cut_utf8(version, 32)));
    }

    physics_ = std::move(*physics);
    graphics_ = std::move(*graphics);
    statics_ = std::move(*statics);
    physics_copy_.assign(layout_.physics_size, std::byte{0});
    graphics_copy_.assign(layout_.graphics_size, std::byte{0});
    static_copy_ = std::move(static_copy);
    connected_ = true;
    has_previous_ = false;
    return {};
}

void SharedPagesReader::disconnect() {
    physics_ = {};
    graphics_ = {};
    statics_ = {};
    connected_ = false;
    has_previous_ = false;
}

std::expected<std::optional<GameRead>, std::string> SharedPagesReader::read() {
    if (!connected_) {
        return std::unexpected(fmt::format("{}: not connected", layout_.game_name));
    }
    const auto cut_short = [&] {
        disconnect();
        return std::unexpected(fmt::format("{}: the pages were cut short; connecting again", layout_.game_name));
    };
    // One look at each file first spares a fault in the usual case; the guard takes the rest.
    if (!(physics_.is_whole() && graphics_.is_whole() && statics_.is_whole())) return cut_short();
    bool whole = false;
    for (int attempt = 0; attempt < 2 && !whole; ++attempt) {
        const Copy physics = copy_unchanged(physics_, physics_copy_);
        const Copy graphics = copy_unchanged(graphics_, graphics_copy_);
        if (physics == Copy::CutShort || graphics == Copy::CutShort) return cut_short();
        whole = physics == Copy::Unchanged && graphics == Copy::Unchanged;
    }
    if (!whole) {
        return std::optional<GameRead>{};
    }
    if (!copy_whole(statics_, static_copy_)) return cut_short();

    GameRead out;
    out.reading = layout_.convert(PageCopies{physics_copy_, graphics_copy_, static_copy_});
    out.physics_packet = page_i32(physics_copy_, 0);
    out.graphics_packet = page_i32(graphics_copy_, 0);
    out.new_data = !has_previous_ || out.physics_packet != previous_physics_ ||
                   out.graphics_packet != previous_graphics_;
    // Quiet pages may have been abandoned by a publisher that started again under
    // the same names; then this view would never move again.
    if (!out.new_data && !(physics_.is_current() && graphics_.is_current() && statics_.is_current())) {
        disconnect();
        return std::unexpected(fmt::format("{}: the pages were published anew; connecting again", layout_.game_name));
    }
    previous_physics_ = out.physics_packet;
    previous_graphics_ = out.graphics_packet;
    has_previous_ = true;
    return out;
}

}  // namespace korvane::games
