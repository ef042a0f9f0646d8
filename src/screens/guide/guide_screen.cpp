#include "screens/guide/guide_screen.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "ui/area.h"
#include "ui/colour.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

constexpr float k_sections_width = 300.0f;
constexpr float k_between = 12.0f;

constexpr ui::Rgba8 k_code_grey = ui::rgb(150, 150, 150);

void text_block(std::string_view text, const ui::TextStyle& style) { ui::label(text, style); }

// A frame without border, accent at 10 %, the text in the good colour inside.
void tip_block(std::string_view text) {
    constexpr float pad_x = 10.0f;
    constexpr float pad_y = 8.0f;
    const ui::TextStyle style = ui::coloured_style(14.0f, ui::look_good());
    const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    const ImVec2 size = ui::text_size(text, style, std::max(1.0f, width - 2.0f * pad_x));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ui::Rect box{at, ImVec2(at.x + width, at.y + size.y + 2.0f * pad_y)};
    ui::Painter painter;
    painter.fill_rect(box, ui::faded(ui::look_accent(), 0.10f));
    painter.text(style.face, style.size, ImVec2(at.x + pad_x, at.y + pad_y), style.colour, text, width - 2.0f * pad_x);
    ImGui::Dummy(ImVec2(width, box.height()));
}

void fix_block(std::string_view text) {
    constexpr float indent = 14.0f;
    ImGui::Indent(indent);
    ui::label(text, ui::coloured_style(14.0f, ui::look_good()));
    ImGui::Unindent(indent);
}

ui::TextStyle mono(ui::Rgba8 colour) { return {ui::scaled(14.0f), colour, ui::Face::Mono}; }

void list_guide_sections(GuideScreen& screen, unsigned& chosen, const std::vector<const GuideChapter*>& chapters) {
    static_cast<void>(screen);
    ImGui::PushFont(ui::font_for(ui::Face::Sans, ui::scaled(14.0f)));
    const ImU32 accent = ui::to_imgui(ui::look_accent());
    const ImU32 text = ui::to_imgui(ui::look_text());
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const bool selected = i == chosen;
        ImGui::PushStyleColor(ImGuiCol_Text, selected ? accent : text);
        ImGui::PushID(static_cast<int>(i));
        const std::string label(chapters[i]->title);
        if (ImGui::Selectable(label.c_str(), selected)) chosen = static_cast<unsigned>(i);
        ImGui::PopID();
        ImGui::PopStyleColor();
        ui::publish_last_item(chapters[i]->title);
    }
    ImGui::PopFont();
}

// A scroll area of its own filling the rest of the panel it is in.
template <class F>
void scroll_area(const char* id, F&& body) {
    const float height = std::max(40.0f, ImGui::GetContentRegionAvail().y - 20.0f);
    ImGui::BeginChild(id, ImVec2(0.0f, height), false, ImGuiWindowFlags_NoBackground);
    ui::inherit_area_opacity(ui::area_opacity());
    body();
    ImGui::EndChild();
}

}  // namespace

void GuideScreen::set_tab(unsigned index) { chapter_ = guide_chapter_for(index, list_guide_chapters().size()); }

const GuideChapter& guide_chapter_at(const std::vector<const GuideChapter*>& chapters, unsigned index) {
    if (index < chapters.size()) return *chapters[index];
    return *guide_chapters(false).front();
}

void draw_guide_block(const GuideBlock& b) {
    switch (b.kind) {
        case GuideKind::Title:
            ui::add_space(4.0f);
            text_block(b.text, {19.0f, ui::look_accent(), ui::Face::Bold});
            ui::add_space(6.0f);
            break;
        case GuideKind::Heading:
            ui::add_space(8.0f);
            text_block(b.text, ui::coloured_style(14.0f, ui::emphasis_colour()));
            ui::add_space(2.0f);
            break;
        case GuideKind::Paragraph: text_block(b.text, ui::coloured_style(14.0f, ui::current_theme().text)); break;
        case GuideKind::Code: text_block(b.text, mono(k_code_grey)); break;
        case GuideKind::AlarmCode: text_block(b.text, mono(ui::faded(ui::look_alarm(), 0.85f))); break;
        case GuideKind::Tip:
            ui::add_space(6.0f);
            tip_block(b.text);
            ui::add_space(6.0f);
            break;
        case GuideKind::Caution: text_block(b.text, ui::coloured_style(14.0f, ui::look_warning())); break;
        case GuideKind::Problem:
            ui::add_space(8.0f);
            text_block(b.text, ui::coloured_style(14.0f, ui::look_alarm()));
            break;
        case GuideKind::Fix: fix_block(b.text); break;
        case GuideKind::Equation: text_block(b.text, mono(ui::look_accent())); break;
        case GuideKind::Gap: ui::add_space(8.0f); break;
    }
}

void GuideScreen::ui(LiveState&) {
    const auto chapters = list_guide_chapters();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    ImGui::BeginChild("##guide", avail, false, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
    ui::inherit_area_opacity(ui::area_opacity());
    const float full = ImGui::GetContentRegionAvail().x;
    const float top = ImGui::GetCursorPosY();

    ImGui::BeginGroup();
    ImGui::PushItemWidth(k_sections_width);
    ImGui::BeginChild("##guide-sections-column", ImVec2(k_sections_width, 0.0f), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
    ui::inherit_area_opacity(ui::area_opacity());
    widgets::panel("SECTIONS", [&] { scroll_area("##guide-sections", [&] { list_guide_sections(*this, chapter_, chapters); }); });
    ImGui::EndChild();
    ImGui::PopItemWidth();
    ImGui::EndGroup();

    ImGui::SameLine(0.0f, k_between);
    ImGui::SetCursorPosY(top);
    ImGui::BeginChild("##guide-chapter-column", ImVec2(std::max(1.0f, full - k_sections_width - k_between), 0.0f), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
    ui::inherit_area_opacity(ui::area_opacity());
    const GuideChapter& chapter = guide_chapter_at(chapters, chapter_);
    widgets::panel("CHAPTER", [&] {
        scroll_area("##guide-chapter", [&] {
            for (const GuideBlock& b : chapter.blocks) draw_guide_block(b);
        });
    });
    ImGui::EndChild();
    ImGui::EndChild();
}

}  // namespace korvane
