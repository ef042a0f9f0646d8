#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "config/app_config.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "overlay/frame_sequence.h"
#include "overlay/panel_mapping.h"
#include "panel_fixture.h"
#include "platform/named_mapping.h"
#include "support/environment.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::TempFolder;

class ScriptedSource : public ReadingSource {
public:
    explicit ScriptedSource(int count) : left_(count) {}
    std::optional<Reading> poll() override {
        if (left_ == 0) return std::nullopt;
        --left_;
        Reading reading = panel_test::sample_reading();
        reading.car.speed_kmh = 100.0f + static_cast<float>(++made_);
        return reading;
    }

private:
    int left_;
    int made_ = 0;
};

// The session loop as the source thread runs it, with the panel writer plugged in.
LoopState loop_with_panel(int readings) {
    LoopState loop = make_loop_state(default_config(), false, std::make_unique<ScriptedSource>(readings), nullptr);
    auto panel = std::make_shared<PanelWriter>();
    loop.hooks.write_panel_frame = [panel](const PanelFrame& frame) { return panel->write(frame); };
    return loop;
}

TEST(PanelTick, EveryTickEndsWithItsFrameInTheMapping) {
    TempFolder shm;
    testing::set_environment("KORVANE_SHM_DIR", shm.path().string());
    LoopState loop = loop_with_panel(3);
    LiveState live;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_pass(loop, live));
    testing::set_environment("KORVANE_SHM_DIR", std::nullopt);

    EXPECT_FALSE(live.panel_mapping_problem);
    auto mapping = platform::create_named_mapping(shm.path(), k_panel_mapping_name, k_panel_frame_size);
    ASSERT_TRUE(mapping) << mapping.error();
    auto frame = read_whole_frame(mapping->bytes());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->u32(PanelSlot::sequence), 6u);
    EXPECT_EQ(frame->f32(PanelSlot::speed_kmh), 103.0f);
    EXPECT_EQ(frame->text(PanelSlot::car_model), "ks_mazda_mx5_cup");
}

TEST(PanelTick, AnUnusableMappingFolderIsReportedAndTheLoopRunsOn) {
    TempFolder root;
    testing::write_file(root.path() / "a-file", "x");
    testing::set_environment("KORVANE_SHM_DIR", (root.path() / "a-file" / "shm").string());
    LoopState loop = loop_with_panel(4);
    LiveState live;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(run_pass(loop, live));
    ::testing::internal::GetCapturedStderr();
    testing::set_environment("KORVANE_SHM_DIR", std::nullopt);

    ASSERT_TRUE(live.panel_mapping_problem);
    EXPECT_FALSE(live.panel_mapping_problem->empty());
    ASSERT_TRUE(live.newest);
    EXPECT_EQ(live.newest->car.speed_kmh, 104.0f);
}

}  // namespace
}  // namespace korvane
