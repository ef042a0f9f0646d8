#include <gtest/gtest.h>

#include <cstdlib>

#include "overlay/frame_sequence.h"
#include "overlay/panel_mapping.h"
#include "platform/named_mapping.h"
#include "support/environment.h"
#include "support/file_cutter.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::TempFolder;
using testing::write_file;

PanelFrame frame_with_speed(float speed) {
    PanelFrame frame;
    frame.set_u32(PanelSlot::layout_version, k_panel_layout_version);
    frame.set_f32(PanelSlot::speed_kmh, speed);
    return frame;
}

TEST(PanelWriter, WritesWholeFramesIntoTheNamedMapping) {
    TempFolder shm;
    testing::set_environment("KORVANE_SHM_DIR", shm.path().string());
    {
        PanelWriter writer;
        EXPECT_FALSE(writer.write(frame_with_speed(120.0f)));
        EXPECT_FALSE(writer.write(frame_with_speed(121.5f)));

        // What another process sees when it maps the same name.
        auto other = platform::create_named_mapping(shm.path(), k_panel_mapping_name, k_panel_frame_size);
        ASSERT_TRUE(other) << other.error();
        auto seen = read_whole_frame(other->bytes());
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->u32(PanelSlot::sequence), 4u);
        EXPECT_EQ(seen->f32(PanelSlot::speed_kmh), 121.5f);
    }
    // Dropping the writer leaves the file for readers that still hold it.
    EXPECT_EQ(std::filesystem::file_size(shm.path() / std::string(k_panel_mapping_name)),
              k_panel_frame_size);
    testing::set_environment("KORVANE_SHM_DIR", std::nullopt);
}

TEST(PanelWriter, AFileCutShortUnderTheMappingIsMadeAgain) {
    TempFolder shm;
    testing::set_environment("KORVANE_SHM_DIR", shm.path().string());
    const auto file = shm.path() / std::string(k_panel_mapping_name);
    PanelWriter writer;
    EXPECT_FALSE(writer.write(frame_with_speed(120.0f)));
    // Another process of the user truncates the file; writing into the lost tail would kill us.
    std::filesystem::resize_file(file, 0);
    EXPECT_FALSE(writer.write(frame_with_speed(130.0f)));
    EXPECT_EQ(std::filesystem::file_size(file), k_panel_frame_size);

    auto other = platform::create_named_mapping(shm.path(), k_panel_mapping_name, k_panel_frame_size);
    ASSERT_TRUE(other) << other.error();
    auto seen = read_whole_frame(other->bytes());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->f32(PanelSlot::speed_kmh), 130.0f);
    testing::set_environment("KORVANE_SHM_DIR", std::nullopt);
}

// The look at the file's size comes before the write; a file cut in between still ended the
// program with SIGBUS. Cut in a loop while frames are written and read: neither side dies,
// and once the cutting stops the next frame is whole again.
TEST(PanelWriter, AFileCutWhileFramesAreWrittenNeverEndsTheProgram) {
    TempFolder shm;
    testing::set_environment("KORVANE_SHM_DIR", shm.path().string());
    const auto file = shm.path() / std::string(k_panel_mapping_name);
    PanelWriter writer;
    EXPECT_FALSE(writer.write(frame_with_speed(1.0f)));
    auto other = platform::create_named_mapping(shm.path(), k_panel_mapping_name, k_panel_frame_size);
    ASSERT_TRUE(other) << other.error();
    testing::FileCutter cutter(file, k_panel_frame_size);
    for (int i = 0; i < 20000; ++i) {
        (void)writer.write(frame_with_speed(static_cast<float>(i)));
        (void)read_whole_frame(other->bytes(), 2);
    }
    cutter.stop();
    EXPECT_FALSE(writer.write(frame_with_speed(7.0f)));
    const auto seen = read_whole_frame(other->bytes());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->f32(PanelSlot::speed_kmh), 7.0f);
    testing::set_environment("KORVANE_SHM_DIR", std::nullopt);
}

TEST(PanelWriter, AMappingThatCannotBeHadIsReportedOnceAndTheWritesGoOn) {
    TempFolder root;
    write_file(root.path() / "not-a-folder", "x");
    testing::set_environment("KORVANE_SHM_DIR", (root.path() / "not-a-folder" / "shm").string());
    PanelWriter writer;
    ::testing::internal::CaptureStderr();
    const auto problem = writer.write(frame_with_speed(1.0f));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(writer.write(frame_with_speed(2.0f)), problem);
    const std::string said = ::testing::internal::GetCapturedStderr();
    testing::set_environment("KORVANE_SHM_DIR", std::nullopt);

    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->empty());
    EXPECT_EQ(writer.problem(), problem);
    EXPECT_EQ(said, "Not writing the in-game panel's frame: " + *problem + "\n");
}

}  // namespace
}  // namespace korvane
