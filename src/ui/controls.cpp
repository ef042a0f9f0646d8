#include "ui/controls.h"

#include <algorithm>
#include <utility>

#include <imgui_internal.h>

namespace korvane::ui {
namespace {

struct Store {
    ImGuiContext* context = nullptr;
    int frame = -1;  // the frame `building` belongs to
    std::vector<DrawnControl> building;
    int done_frame = -1;  // the frame `done` belongs to
    std::vector<DrawnControl> done;
};

Store& store() {
    static Store s;
    ImGuiContext* now = ImGui::GetCurrentContext();
    if (s.context != now) {
        s = Store{};
        s.context = now;
    }
    return s;
}

// The newest frame that has been drawn whole: the current one once it has ended.
int last_whole_frame() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.WithinFrameScope ? g.FrameCount - 1 : g.FrameCount;
}

}  // namespace

void publish_control(std::string_view caption, ImVec2 min, ImVec2 max) {
    if (ImGui::GetCurrentContext() == nullptr || caption.empty()) return;
    Store& s = store();
    const int frame = ImGui::GetFrameCount();
    if (s.frame != frame) {
        s.done = std::move(s.building);
        s.done_frame = s.frame;
        s.building.clear();
        s.frame = frame;
    }
    const ImVec2 clip_min = ImGui::GetWindowDrawList()->GetClipRectMin();
    const ImVec2 clip_max = ImGui::GetWindowDrawList()->GetClipRectMax();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 lo(std::max({min.x, clip_min.x, 0.0f}), std::max({min.y, clip_min.y, 0.0f}));
    const ImVec2 hi(std::min({max.x, clip_max.x, display.x}), std::min({max.y, clip_max.y, display.y}));
    if (!(hi.x > lo.x && hi.y > lo.y)) return;
    s.building.push_back({std::string(caption), lo, hi});
}

void publish_last_item(std::string_view caption) {
    publish_control(caption, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

std::vector<DrawnControl> drawn_controls() {
    if (ImGui::GetCurrentContext() == nullptr) return {};
    Store& s = store();
    const int whole = last_whole_frame();
    if (s.frame == whole) return s.building;
    if (s.done_frame == whole) return s.done;
    return {};
}

std::optional<DrawnControl> find_control(std::string_view caption, std::size_t nth) {
    for (DrawnControl& c : drawn_controls()) {
        if (c.caption == caption && nth-- == 0) return std::move(c);
    }
    return std::nullopt;
}

}  // namespace korvane::ui
