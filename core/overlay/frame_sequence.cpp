#include "overlay/frame_sequence.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "platform/mapped_guard.h"

namespace korvane {

static_assert(std::endian::native == std::endian::little,
              "the frame is little-endian and is copied word by word");
static_assert(k_panel_frame_size % 4 == 0);

namespace {

constexpr std::size_t k_words = k_panel_frame_size / 4;

// The shared bytes are touched only through 32-bit atomics, so a reader in this
// process racing the writer is well defined; another process sees plain aligned words.
std::atomic_ref<std::uint32_t> word_at(std::byte* base, std::size_t i) {
    return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(base + 4 * i));
}

std::atomic_ref<std::uint32_t> word_at(const std::byte* base, std::size_t i) {
    return word_at(const_cast<std::byte*>(base), i);
}

bool usable(std::span<const std::byte> bytes) {
    return bytes.size() >= k_panel_frame_size &&
           reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(std::uint32_t) == 0;
}

void write_words(std::byte* base, const PanelFrame& frame) {
    auto sequence = word_at(base, 0);
    std::uint32_t start = sequence.load(std::memory_order_relaxed);
    if (start % 2 != 0) ++start;
    sequence.store(start + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 1; i < k_words; ++i) {
        std::uint32_t word;
        std::memcpy(&word, frame.bytes.data() + 4 * i, 4);
        word_at(base, i).store(word, std::memory_order_relaxed);
    }
    sequence.store(start + 2, std::memory_order_release);
}

bool read_words(const std::byte* base, int tries, PanelFrame& copy) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::uint32_t before = word_at(base, 0).load(std::memory_order_acquire);
        if (before % 2 != 0) continue;
        std::memcpy(copy.bytes.data(), &before, 4);
        for (std::size_t i = 1; i < k_words; ++i) {
            const std::uint32_t word = word_at(base, i).load(std::memory_order_relaxed);
            std::memcpy(copy.bytes.data() + 4 * i, &word, 4);
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        if (word_at(base, 0).load(std::memory_order_relaxed) == before) return true;
    }
    return false;
}

}  // namespace

bool write_whole_frame(std::span<std::byte> target, const PanelFrame& frame) {
    if (!usable(target)) return true;
    // Another process may cut the mapped file short at any moment: the guard ends the write.
    return platform::run_over_mapping([&] { write_words(target.data(), frame); });
}

std::optional<PanelFrame> read_whole_frame(std::span<const std::byte> source, int tries) {
    if (!usable(source)) return std::nullopt;
    std::optional<PanelFrame> copy;
    PanelFrame scratch;
    bool read = false;
    const bool whole = platform::run_over_mapping([&] { read = read_words(source.data(), tries, scratch); });
    if (whole && read) copy = scratch;
    return copy;
}

}  // namespace korvane
