#pragma once

// Letter keys by the window system's own key codes. ImGui 1.86 keeps every key the backend
// reports in io.KeysDown, indexed by GLFW's codes, but names only a few of them (A, C, V, X,
// Y, Z), so a screen flown with W A S D reads them here. Tests feed the same codes.
//
//   if (ui::letter_held('W')) move_forward();
//   headless.key_code(ui::letter_key_code('W'), true);

namespace korvane::ui {

// The key code of an upper-case ASCII letter ('A'..'Z'); -1 for anything else.
int letter_key_code(char upper);

// Held down in this frame. Never while a text field has the keyboard (io.WantTextInput).
bool letter_held(char upper);

}  // namespace korvane::ui
