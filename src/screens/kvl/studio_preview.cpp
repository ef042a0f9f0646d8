#include <imgui.h>

#include <fmt/format.h>

#include <algorithm>

#include "kvl/slots.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/studio.h"
#include "screens/kvl/studio_layout.h"
#include "screens/kvl/studio_memory.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/frame.h"

namespace korvane::kvl {
namespace {

constexpr float min_preview_height = 420.0f;

std::string choice_caption(const ScreenChoice& c) {
    return c.named ? c.name : fmt::format("{} (not a tab)", c.name);
}

// The header: the title and the chooser on the left, IN ITS OWN WINDOW at the right end.
std::optional<std::size_t> preview_header(std::span<const ScreenChoice> choices, std::size_t chosen) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float right = start.x + ImGui::GetContentRegionAvail().x;
    const float own_width = widgets::button_width("IN ITS OWN WINDOW");
    ImGui::SetCursorScreenPos(ImVec2(std::max(start.x, right - own_width), start.y));
    own_window_button();
    float bottom = ImGui::GetItemRectMax().y;
    ImGui::SetCursorScreenPos(start);

    const ui::TextStyle title = ui::coloured_style(11.0f, ui::look_accent());
    const ImVec2 title_size = ui::text_size("WHAT IT DRAWS", title);
    ui::paint_text(ImVec2(start.x, start.y + (widgets::button_height - title_size.y) * 0.5f), "WHAT IT DRAWS", title);
    ImGui::Dummy(ImVec2(title_size.x, widgets::button_height));
    std::optional<std::size_t> pressed;
    if (choices.size() >= 2) {
        ImGui::SameLine(0.0f, 10.0f);
        const float left = ImGui::GetCursorScreenPos().x;
        const float limit = right - own_width - 10.0f;
        ImGui::BeginGroup();
        bool first = true;
        for (const ScreenChoice& c : choices) {
            const std::string caption = choice_caption(c);
            const float w = widgets::choice_button_width(caption, c.index == chosen);
            if (!first) {
                ImGui::SameLine(0.0f, 6.0f);
                if (ImGui::GetCursorScreenPos().x + w > limit) {
                    ImGui::NewLine();
                    ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
                }
            }
            first = false;
            if (widgets::choice_button(caption, c.index == chosen)) pressed = c.index;
        }
        ImGui::EndGroup();
    }
    bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    ImGui::SetCursorScreenPos(ImVec2(start.x, bottom + ImGui::GetStyle().ItemSpacing.y));
    return pressed;
}

}  // namespace

std::vector<ScreenChoice> screen_choices(const UserScreenTab& tab) {
    std::vector<ScreenChoice> out;
    const auto& screens = tab.document.statements.screens;
    for (std::size_t i = 0; i < screens.size(); ++i) out.push_back({screens[i].name, i, screens[i].named});
    return out;
}

std::optional<std::size_t> screen_chooser(std::span<const ScreenChoice> choices, std::size_t chosen) {
    if (choices.size() < 2) return std::nullopt;
    std::optional<std::size_t> pressed;
    FlowRow row;
    for (const ScreenChoice& c : choices) {
        const std::string caption = choice_caption(c);
        row.next(widgets::choice_button_width(caption, c.index == chosen), 6.0f);
        if (widgets::choice_button(caption, c.index == chosen)) pressed = c.index;
    }
    return pressed;
}

void what_it_draws(UserScreenTab& tab, const Sample* sample, bool fill_height) {
    const std::vector<ScreenChoice> choices = screen_choices(tab);
    if (choices.empty()) return;
    std::size_t& chosen = chosen_preview_screen();
    if (chosen >= choices.size()) chosen = 0;
    if (auto pressed = preview_header(choices, chosen)) chosen = *pressed;
    if (choices.size() == 1 && !choices[0].named) note_text("Write `screen SOMETHING` to give this a tab of its own.");
    ui::add_space(6.0f);
    widgets::detail::FrameScope frame(10.0f, 10.0f);
    // Beside the document it fills its column; one under another the page scrolls instead.
    const float height =
        fill_height ? std::max(ImGui::GetContentRegionAvail().y - 20.0f, min_preview_height) : min_preview_height;
    if (ImGui::BeginChild("##studio preview body", ImVec2(0.0f, height), false)) {
        draw_screen(tab, choices[chosen].index, sample, studio_slot_store());
    }
    ImGui::EndChild();
    frame.close();
    frame.paint(ui::Rgba8{0, 0, 0, 0}, ui::look_dim(), 1.0f, ui::active_look().corner_radius);
}

void own_window_notice() {
    studio_heading("WHAT IT DRAWS IS IN ITS OWN WINDOW");
    ui::add_space(10.0f);
    note_text("KEEP IT closes it and puts everything back.");
    ui::add_space(10.0f);
    if (widgets::button("BRING IT BACK", false)) own_window_flag() = false;
}

}  // namespace korvane::kvl
