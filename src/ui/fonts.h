#pragma once

// Fonts: DejaVu Sans, Sans Bold and Sans Mono (Symbola filling the symbols they lack),
// carried inside the program and baked into one atlas at the sizes the screens use times the
// text scale. Text is drawn at its exact size from the nearest baked size at or above it.
//
// Shell: before ImGui::NewFrame,
//   if (ui::fonts_need_rebuild()) {            // first frame, or the text scale changed
//       ui::build_fonts(*ImGui::GetIO().Fonts);
//       ImGui_ImplOpenGL3_DestroyFontsTexture(); ImGui_ImplOpenGL3_CreateFontsTexture();
//   }
// Widgets: ImFont* f = ui::font_for(ui::Face::Bold, 11.0f * ui::text_scale());

#include <imgui.h>

#include <cstdint>
#include <span>

namespace korvane::ui {

enum class Face : std::uint8_t { Sans, Bold, Mono };

// The characters every face carries: Latin, Greek letters, Cyrillic, the punctuation in use,
// and the arrows, maths signs and shapes the screens print (— – · » → ° ▾ ▲ ● ▶ ❚ Δ … ✅ …).
std::span<const ImWchar> glyph_ranges();

// Clears the atlas and bakes the three faces at the current text scale; the first font added
// (Sans at 14 × scale) becomes ImGui's default. Answers false when the embedded fonts are
// missing or the atlas cannot be built.
bool build_fonts(ImFontAtlas& atlas);

// True before the first build, when the current context's atlas is not the one last built,
// and whenever the text scale differs from the one last built.
bool fonts_need_rebuild();

// The baked font of the face whose size is the smallest at or above px (the largest when
// none is); ImGui's current font when nothing is built.
ImFont* font_for(Face face, float px);

}  // namespace korvane::ui
