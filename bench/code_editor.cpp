// One headless frame of the code editor on a 300-line document whose text does not change:
// a hash of the text, the visible rows drawn in their colours, the gutter and ImGui's frame.
// The second figure is a frame after each edit, colouring and laying out the whole document.

#include <benchmark/benchmark.h>

#include <string>

#include "kvl/document_files.h"
#include "ui/testing/headless.h"
#include "widgets/code/code_editor.h"

namespace korvane {
namespace {

std::string three_hundred_lines() {
    const std::string starter(kvl::starter_document());
    std::string text;
    std::size_t lines = 0;
    while (lines < 300) {
        for (std::size_t at = 0; at < starter.size() && lines < 300;) {
            std::size_t end = starter.find('\n', at);
            if (end == std::string::npos) end = starter.size();
            text.append(starter, at, end - at);
            text += '\n';
            ++lines;
            at = end + 1;
        }
    }
    text.pop_back();
    return text;
}

void BM_EditorFrameUnchanged(benchmark::State& state) {
    std::string text = three_hundred_lines();
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    auto draw = [&] { widgets::code_editor(text); };
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_EditorFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_EditorFrameAfterAnEdit(benchmark::State& state) {
    std::string text = three_hundred_lines();
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    auto draw = [&] { widgets::code_editor(text); };
    ui.frame(draw);
    bool odd = false;
    for (auto _ : state) {
        text.back() = odd ? 'a' : 'b';
        odd = !odd;
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorFrameAfterAnEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
