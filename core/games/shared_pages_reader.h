#pragma once

// The reader both Assetto Corsa games share: three named pages ("acpmf_physics",
// "acpmf_graphics", "acpmf_static") in the shared-memory folder, copied on each
// read and turned into a Reading by a per-game conversion.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "games/registry.h"
#include "platform/named_page.h"

namespace korvane::games {

inline constexpr std::string_view k_physics_page = "acpmf_physics";
inline constexpr std::string_view k_graphics_page = "acpmf_graphics";
inline constexpr std::string_view k_static_page = "acpmf_static";

struct PageCopies {
    std::span<const std::byte> physics;
    std::span<const std::byte> graphics;
    std::span<const std::byte> statics;
};

struct PageLayout {
    std::string_view game_name;
    std::size_t physics_size;
    std::size_t graphics_size;
    std::size_t static_size;
    std::span<const std::string_view> versions;  // accepted shared-memory versions
    Reading (*convert)(const PageCopies&);
};

class SharedPagesReader final : public GameReader {
public:
    SharedPagesReader(const PageLayout& layout, std::filesystem::path folder);

    std::expected<void, std::string> connect() override;
    bool is_connected() const override { return connected_; }
    std::expected<std::optional<GameRead>, std::string> read() override;

private:
    void disconnect();

    const PageLayout& layout_;
    std::filesystem::path folder_;
    platform::NamedPage physics_;
    platform::NamedPage graphics_;
    platform::NamedPage statics_;
    std::vector<std::byte> physics_copy_;
    std::vector<std::byte> graphics_copy_;
    std::vector<std::byte> static_copy_;
    bool connected_ = false;
    bool has_previous_ = false;
    std::int32_t previous_physics_ = 0;
    std::int32_t previous_graphics_ = 0;
};

}  // namespace korvane::games
