// Resolving a look and writing it into the window's style: the LOOK tab does both on every
// change, the per-frame update after every module change.

#include <benchmark/benchmark.h>

#include <imgui.h>

#include "ui/look.h"

namespace {

void resolve_and_apply(benchmark::State& state) {
    ImGuiContext* context = ImGui::CreateContext();
    korvane::Chosen looks[2];
    looks[0].palette = "Paper";
    looks[0].contrast = korvane::LookContrast::Sharper;
    looks[0].warmth = korvane::LookWarmth::Warm;
    looks[0].corners = korvane::LookCorners::Soft;
    looks[1].palette = "terminal";
    looks[1].density = korvane::LookDensity::Roomy;
    std::size_t i = 0;
    for (auto _ : state) {
        korvane::ui::resolve_look(looks[i++ & 1]);
        korvane::ui::apply_look_to_style(ImGui::GetStyle());
        benchmark::DoNotOptimize(ImGui::GetStyle().Colors[ImGuiCol_Text]);
    }
    ImGui::DestroyContext(context);
}
BENCHMARK(resolve_and_apply);

}  // namespace

