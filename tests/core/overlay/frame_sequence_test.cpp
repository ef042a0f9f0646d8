#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "overlay/frame_sequence.h"

namespace korvane {
namespace {

// Frame memory as the mapping gives it: 4-byte aligned.
struct SharedBytes {
    std::vector<std::uint32_t> words = std::vector<std::uint32_t>(k_panel_frame_size / 4);
    std::span<std::byte> bytes() { return std::as_writable_bytes(std::span(words)); }
    std::uint32_t word() const { return words[0]; }
};

PanelFrame filled(std::uint8_t value) {
    PanelFrame frame;
    frame.bytes.fill(std::byte{value});
    return frame;
}

// Every byte past the word is one value: the frame is whole.
bool whole_frame_of(const PanelFrame& frame, std::uint8_t value) {
    for (std::size_t i = 4; i < frame.bytes.size(); ++i)
        if (frame.bytes[i] != std::byte{value}) return false;
    return true;
}

TEST(FrameSequence, AReaderRacingTheWriterOnlySeesWholeFrames) {
    SharedBytes shared;
    const PanelFrame a = filled(0xA5);
    const PanelFrame b = filled(0x5A);
    write_whole_frame(shared.bytes(), a);

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done.load()) {
            auto copy = read_whole_frame(shared.bytes(), 1000);
            if (!copy) continue;
            ++reads;
            if (!whole_frame_of(*copy, 0xA5) && !whole_frame_of(*copy, 0x5A)) ++torn;
        }
    });
    constexpr int k_writes = 20000;
    for (int i = 0; i < k_writes; ++i) {
        write_whole_frame(shared.bytes(), i % 2 == 0 ? b : a);
        EXPECT_EQ(shared.word() % 2, 0u);
    }
    // Let the reader see the last frame at least once more.
    const int seen = reads.load();
    while (reads.load() == seen) std::this_thread::yield();
    done = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(shared.word(), 2u * (k_writes + 1));
    auto last = read_whole_frame(shared.bytes());
    ASSERT_TRUE(last);
    EXPECT_TRUE(whole_frame_of(*last, 0xA5));
}

TEST(FrameSequence, AnOddWordMeansNoWholeFrameUntilTheNextWrite) {
    SharedBytes shared;
    write_whole_frame(shared.bytes(), filled(1));
    shared.words[0] = 7;  // a writer that stopped halfway
    EXPECT_FALSE(read_whole_frame(shared.bytes(), 8));

    write_whole_frame(shared.bytes(), filled(2));
    EXPECT_EQ(shared.word(), 10u);
    auto copy = read_whole_frame(shared.bytes());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(whole_frame_of(*copy, 2));
}

TEST(FrameSequence, MemoryShorterThanAFrameIsLeftAlone) {
    std::vector<std::uint32_t> words(10, 0);
    write_whole_frame(std::as_writable_bytes(std::span(words)), filled(3));
    EXPECT_EQ(words[0], 0u);
    EXPECT_FALSE(read_whole_frame(std::as_bytes(std::span(words))));
}

}  // namespace
}  // namespace korvane
