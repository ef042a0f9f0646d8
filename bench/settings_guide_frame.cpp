// Headless at 1280×800: one frame of the SETTINGS screen's DISPLAY tab, one of a long GUIDE
// chapter (the screen at "When streaming does not work", and the studio chapter's 34 blocks
// drawn alone), and one in-game panel check over an installed panel on its own.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "config/app_config.h"
#include "live/live_state.h"
#include "overlay/panel_files.h"
#include "screens/guide/guide_chapters.h"
#include "screens/guide/guide_screen.h"
#include "screens/settings/settings_screen.h"
#include "ui/testing/headless.h"
#include "widgets/panel.h"

namespace korvane {
namespace {

void BM_SettingsDisplayFrame(benchmark::State& state) {
    LiveState live;
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    SettingsScreen screen(default_config(), [] { return std::optional<std::filesystem::path>(); });
    auto draw = [&] { screen.ui(live); };
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SettingsDisplayFrame)->Unit(benchmark::kMicrosecond);

void BM_GuideStreamingChapterFrame(benchmark::State& state) {
    LiveState live;
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    GuideScreen screen;
    screen.set_tab(17);
    auto draw = [&] { screen.ui(live); };
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GuideStreamingChapterFrame)->Unit(benchmark::kMicrosecond);

void BM_GuideStudioChapterBlocks(benchmark::State& state) {
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    const GuideChapter& chapter = *guide_chapters(true).back();
    auto draw = [&] {
        widgets::panel("CHAPTER", [&] {
            for (const GuideBlock& b : chapter.blocks) draw_guide_block(b);
        });
    };
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["blocks"] = static_cast<double>(chapter.blocks.size());
}
BENCHMARK(BM_GuideStudioChapterBlocks)->Unit(benchmark::kMicrosecond);

void BM_PanelCheck(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path game = pattern;
    std::filesystem::create_directories(game / "extension/internal/lua-sdk");
    if (!install_panel_files(game).ok) state.SkipWithError("the panel could not be installed");
    for (auto _ : state) {
        auto check = check_panel_install_in(game);
        benchmark::DoNotOptimize(check);
    }
    std::error_code ignored;
    std::filesystem::remove_all(game, ignored);
}
BENCHMARK(BM_PanelCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
