#include "ui/page_keys.h"

#include <imgui_internal.h>

#include <algorithm>

namespace korvane::ui {
namespace {

bool g_claimed = false;

bool pressed(ImGuiKey key) {
    const int i = ImGui::GetIO().KeyMap[key];
    return i >= 0 && i < IM_ARRAYSIZE(ImGui::GetIO().KeysDown) && ImGui::IsKeyPressed(i, true);
}

PageKey page_key() {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.KeyCtrl || io.KeyAlt || io.KeySuper || io.KeyShift) return PageKey::None;
    if (pressed(ImGuiKey_PageDown)) return PageKey::PageDown;
    if (pressed(ImGuiKey_PageUp)) return PageKey::PageUp;
    if (pressed(ImGuiKey_Home)) return PageKey::Home;
    if (pressed(ImGuiKey_End)) return PageKey::End;
    return PageKey::None;
}

// The innermost window under the pointer that scrolls up and down.
ImGuiWindow* scrolling_window_under_pointer() {
    for (ImGuiWindow* w = ImGui::GetCurrentContext()->HoveredWindow; w != nullptr; w = w->ParentWindow) {
        if (w->ScrollMax.y > 0.0f && !(w->Flags & ImGuiWindowFlags_NoScrollWithMouse)) return w;
        if (!(w->Flags & ImGuiWindowFlags_ChildWindow)) break;
    }
    return nullptr;
}

}  // namespace

void claim_keys() { g_claimed = true; }

float paged_scroll(PageKey key, float scroll, float scroll_max, float visible, float line) {
    const float page = std::max(visible - line, line);
    float to = scroll;
    switch (key) {
        case PageKey::PageDown: to = scroll + page; break;
        case PageKey::PageUp: to = scroll - page; break;
        case PageKey::Home: to = 0.0f; break;
        case PageKey::End: to = scroll_max; break;
        case PageKey::None: break;
    }
    return std::clamp(to, 0.0f, std::max(scroll_max, 0.0f));
}

void scroll_page_by_keys() {
    const bool claimed = g_claimed || ImGui::GetIO().WantTextInput;
    g_claimed = false;
    if (claimed) return;
    const PageKey key = page_key();
    if (key == PageKey::None) return;
    ImGuiWindow* w = scrolling_window_under_pointer();
    if (w == nullptr) return;
    const float to = paged_scroll(key, w->Scroll.y, w->ScrollMax.y, w->InnerRect.GetHeight(), ImGui::GetTextLineHeightWithSpacing());
    if (to != w->Scroll.y) ImGui::SetScrollY(w, to);
}

}  // namespace korvane::ui
