#include "ui/anim.h"

#include <algorithm>
#include <cmath>

#include "ui/area.h"
#include "ui/repaint.h"

namespace korvane::ui {

float AnimationStore::animate_bool(ImGuiID id, bool target, float seconds, double now, float start) {
    auto [it, fresh] = bools_.try_emplace(id, BoolAnim{start, now, false});
    BoolAnim& a = it->second;
    float goal = target ? 1.0f : 0.0f;
    if (!fresh) {
        double dt = std::max(0.0, now - a.last);
        if (!(seconds > 0.0f)) {
            a.value = goal;
        } else {
            float step = static_cast<float>(dt / seconds);
            a.value = goal > a.value ? std::min(goal, a.value + step) : std::max(goal, a.value - step);
        }
    }
    a.last = now;
    a.moving = a.value != goal;
    return a.value;
}

float AnimationStore::animate_value(ImGuiID id, float target, float seconds, double now) {
    auto [it, fresh] = values_.try_emplace(id, ValueAnim{target, target, now, false});
    ValueAnim& a = it->second;
    auto shown = [&a, seconds, now] {
        if (!(seconds > 0.0f)) return a.to;
        float t = static_cast<float>((now - a.since) / seconds);
        // At the end, the target itself: from + (to − from) can miss it by a rounding, and a
        // value that never arrives asks for a frame at every refresh for ever.
        if (!(t < 1.0f)) return a.to;
        t = std::max(t, 0.0f);
        return a.from + (a.to - a.from) * t;
    };
    if (!fresh && a.to != target) {
        a.from = shown();
        a.to = target;
        a.since = now;
    }
    float v = shown();
    a.moving = v != a.to;
    return v;
}

bool AnimationStore::moving(ImGuiID id) const {
    if (auto it = bools_.find(id); it != bools_.end()) return it->second.moving;
    if (auto it = values_.find(id); it != values_.end()) return it->second.moving;
    return false;
}

bool AnimationStore::contains(ImGuiID id) const { return bools_.contains(id) || values_.contains(id); }

void AnimationStore::clear() {
    bools_.clear();
    values_.clear();
}

namespace {

struct Kept {
    AnimationStore anims;
    std::unordered_map<ImGuiID, bool> bools;
    std::unordered_map<ImGuiID, float> floats;
};

Kept& kept() {
    static Kept k;
    return k;
}

float settle(ImGuiID id, float value) {
    if (kept().anims.moving(id)) request_next_frame();
    return value;
}

}  // namespace

float animate_bool(ImGuiID id, bool target, float seconds) {
    float start = target ? 1.0f : 0.0f;
    return settle(id, kept().anims.animate_bool(id, target, seconds, ImGui::GetTime(), start));
}

float animate_appear(ImGuiID id, float seconds) {
    return settle(id, kept().anims.animate_bool(id, true, seconds, ImGui::GetTime(), 0.0f));
}

float animate_value(ImGuiID id, float target, float seconds) {
    return settle(id, kept().anims.animate_value(id, target, seconds, ImGui::GetTime()));
}

bool kept_bool(ImGuiID id) {
    auto it = kept().bools.find(id);
    return it != kept().bools.end() && it->second;
}

void keep_bool(ImGuiID id, bool value) { kept().bools[id] = value; }

float kept_float(ImGuiID id) {
    auto it = kept().floats.find(id);
    return it == kept().floats.end() ? 0.0f : it->second;
}

void keep_float(ImGuiID id, float value) { kept().floats[id] = value; }

bool has_kept(ImGuiID id) {
    return kept().bools.contains(id) || kept().floats.contains(id) || kept().anims.contains(id);
}

void reset_widget_state() {
    kept().anims.clear();
    kept().bools.clear();
    kept().floats.clear();
    reset_area_state();
}

}  // namespace korvane::ui
