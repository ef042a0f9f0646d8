#include "screens/kvl/studio_memory.h"

#include <imgui_internal.h>

namespace korvane::kvl {

StudioMemory& studio_memory() {
    thread_local StudioMemory memory;
    return memory;
}

ImGuiID own_window_key() { return ImHashStr("korvane studio: own window"); }
ImGuiID chosen_preview_key() { return ImHashStr("korvane studio: chosen preview screen"); }
bool& own_window_flag() { return studio_memory().get<bool>(own_window_key(), false); }
std::size_t& chosen_preview_screen() { return studio_memory().get<std::size_t>(chosen_preview_key(), 0); }

}  // namespace korvane::kvl
