#include "ui/zoom.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace korvane::ui {

namespace {

float g_zoom = 1.0f;
std::optional<ScreenFacts> g_facts;

}  // namespace

float zoom_factor() { return g_zoom; }

void set_zoom_factor(float zoom) {
    if (std::isnan(zoom)) return;
    g_zoom = std::clamp(zoom, k_zoom_min, k_zoom_max);
}

ScreenFacts screen_facts() {
    if (g_facts) return *g_facts;
    ScreenFacts facts;
    if (ImGui::GetCurrentContext()) {
        const ImVec2 d = ImGui::GetIO().DisplaySize;
        facts.window = {d.x, d.y};
    }
    return facts;
}

void set_screen_facts(const ScreenFacts& facts) { g_facts = facts; }

}  // namespace korvane::ui
