#include "ui/keys.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <iterator>

namespace korvane::ui {

int letter_key_code(char upper) {
    if (upper < 'A' || upper > 'Z') return -1;
    return GLFW_KEY_A + (upper - 'A');
}

bool letter_held(char upper) {
    const ImGuiIO& io = ImGui::GetIO();
    const int code = letter_key_code(upper);
    if (code < 0 || code >= static_cast<int>(std::size(io.KeysDown)) || io.WantTextInput) return false;
    return io.KeysDown[code];
}

}  // namespace korvane::ui
