#pragma once

// What the studio remembers between frames that belongs to no record: open sections, the
// preview's screen and own-window flag, the reference toggle, the picked tab, a typed build
// name, the share row. One store keyed by ImGuiID for the window thread; it outlives the
// rebuilds of the tab objects but not the program.
//
//   bool& open = studio_memory().get<bool>(ImHashStr("reference"), false);

#include <imgui.h>

#include <any>
#include <cstddef>
#include <unordered_map>

namespace korvane::kvl {

class StudioMemory {
public:
    // The value under the id, made from `initial` when there is none (or it is of another type).
    template <class T>
    T& get(ImGuiID id, T initial = T{}) {
        std::any& slot = values_[id];
        if (T* held = std::any_cast<T>(&slot)) return *held;
        slot = std::move(initial);
        return *std::any_cast<T>(&slot);
    }
    template <class T>
    T* find(ImGuiID id) {
        auto it = values_.find(id);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    void erase(ImGuiID id) { values_.erase(id); }
    void clear() { values_.clear(); }

private:
    std::unordered_map<ImGuiID, std::any> values_;
};

StudioMemory& studio_memory();

// The fixed keys of the two values the whole studio shares.
ImGuiID own_window_key();
ImGuiID chosen_preview_key();
bool& own_window_flag();
std::size_t& chosen_preview_screen();

}  // namespace korvane::kvl
