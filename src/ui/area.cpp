#include "ui/area.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace korvane::ui {
namespace {

struct Counter {
    int frame = -1;
    unsigned next = 0;
};

struct Opacity {
    int frame = -1;
    float value = 1.0f;
};

struct Areas {
    std::unordered_map<ImGuiID, Counter> counters;  // by ID stack seed
    std::unordered_map<ImGuiID, Opacity> opacity;   // by window id
};

Areas& areas() {
    static Areas a;
    return a;
}

}  // namespace

ImGuiID next_auto_id() {
    ImGuiID seed = ImGui::GetID("##auto");
    Counter& c = areas().counters[seed];
    int frame = ImGui::GetFrameCount();
    if (c.frame != frame) {
        c.frame = frame;
        c.next = 0;
    }
    ++c.next;
    return ImHashData(&c.next, sizeof(c.next), seed);
}

float area_opacity() {
    if (ImGui::GetCurrentContext() == nullptr || ImGui::GetCurrentWindowRead() == nullptr) return 1.0f;
    auto it = areas().opacity.find(ImGui::GetCurrentWindowRead()->ID);
    if (it == areas().opacity.end() || it->second.frame != ImGui::GetFrameCount()) return 1.0f;
    return it->second.value;
}

void set_area_opacity(float opacity) {
    Opacity& o = areas().opacity[ImGui::GetCurrentWindow()->ID];
    o.frame = ImGui::GetFrameCount();
    o.value = std::clamp(opacity, 0.0f, 1.0f);
}

void inherit_area_opacity(float parent_opacity) {
    if (parent_opacity < 1.0f) set_area_opacity(parent_opacity);
}

void add_space(float px) {
    if (!(px > 0.0f)) return;
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    w->DC.CursorPos.y += px;
    float bottom = w->DC.CursorPos.y - ImGui::GetStyle().ItemSpacing.y;
    w->DC.CursorMaxPos.y = std::max(w->DC.CursorMaxPos.y, bottom);
}

float snap_32(float px) { return std::round(px * 32.0f) / 32.0f; }

void reset_area_state() {
    areas().counters.clear();
    areas().opacity.clear();
}

}  // namespace korvane::ui
