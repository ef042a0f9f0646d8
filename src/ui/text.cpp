#include "ui/text.h"

#include <imgui_internal.h>

#include "ui/look.h"
#include "ui/painter.h"

namespace korvane::ui {

TextStyle weak_style(float base) { return {scaled(base), current_theme().weak_text, Face::Sans}; }
TextStyle normal_style(float base) { return {scaled(base), current_theme().text, Face::Sans}; }
TextStyle coloured_style(float base, Rgba8 colour) { return {scaled(base), colour, Face::Sans}; }
TextStyle strong_style(float base, Rgba8 colour) { return {scaled(base), colour, Face::Bold}; }

ImVec2 text_size(std::string_view text, const TextStyle& style, float wrap_width) {
    ImFont* font = font_for(style.face, style.size);
    if (text.empty()) return ImVec2(0.0f, style.size);
    ImVec2 s = font->CalcTextSizeA(style.size, FLT_MAX, wrap_width, text.data(), text.data() + text.size());
    return ImVec2(s.x, std::max(s.y, style.size));
}

ImVec2 label(std::string_view text, const TextStyle& style, Wrap wrap) {
    float wrap_width = 0.0f;
    // Grid cells size themselves to their text: wrapping there would fold it to one letter a line.
    ImGuiTable* table = ImGui::GetCurrentTable();
    bool in_cell = table != nullptr && table->InnerWindow == ImGui::GetCurrentWindowRead();
    if (wrap == Wrap::Yes && !in_cell) {
        float avail = ImGui::GetContentRegionAvail().x;
        wrap_width = avail > 1.0f ? avail : 0.0f;
    }
    ImVec2 size = text_size(text, style, wrap_width);
    ImVec2 pos = ImGui::GetCursorScreenPos();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::ItemSize(size, 0.0f);
    if (ImGui::ItemAdd(bb, 0) && !window->SkipItems) {
        Painter().text(style.face, style.size, pos, style.colour, text, wrap_width);
    }
    return size;
}

void paint_text(ImVec2 pos, std::string_view text, const TextStyle& style) {
    Painter().text(style.face, style.size, pos, style.colour, text);
}

StockFont::StockFont(float base) { ImGui::PushFont(font_for(Face::Sans, scaled(base))); }

StockFont::~StockFont() { ImGui::PopFont(); }

}  // namespace korvane::ui
