#pragma once

// PageUp, PageDown, Home and End scroll the page under the pointer: the innermost scrolling
// area the pointer is over, on every screen, without a screen doing anything for it. A text
// field that has the keyboard keeps these keys: ImGui's own (io.WantTextInput) and the kit's
// fields, which claim the keys in each frame they hold the focus.
//
//   ui::claim_keys();          // in a field's frame, while it has the focus
//   ui::scroll_page_by_keys(); // once a frame, after every window is drawn

#include <imgui.h>

namespace korvane::ui {

void claim_keys();

// What one key does to a scroll position: a page less one line down or up, the top, the end.
enum class PageKey { None, PageUp, PageDown, Home, End };
float paged_scroll(PageKey key, float scroll, float scroll_max, float visible, float line);

// Applies this frame's page key to the area under the pointer, then forgets this frame's claims.
void scroll_page_by_keys();

}  // namespace korvane::ui
