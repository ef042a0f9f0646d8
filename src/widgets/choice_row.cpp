#include "widgets/choice_row.h"

#include <algorithm>

#include <imgui.h>

#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "widgets/button.h"

namespace korvane::widgets {

namespace {

// Room at the chosen one's left for its tick.
constexpr float k_tick_room = 16.0f;

// A tick in the caption's ink, so a chosen option never reads as an action button.
void paint_tick(ImVec2 min, ImVec2 max, ui::Rgba8 ink) {
    const float cy = (min.y + max.y) * 0.5f;
    const float x = min.x + 9.0f;
    const ui::Vec2 points[] = {{x, cy}, {x + 3.5f, cy + 3.5f}, {x + 9.0f, cy - 4.0f}};
    ui::Painter().polyline(points, ink, 2.0f);
}

// Choices are read as text, so they grow with the look's text size, unlike the action buttons.
float choice_scale() { return std::max(1.0f, ui::scaled(1.0f)); }

}  // namespace

float choice_button_width(std::string_view caption, bool chosen) {
    return button_width(caption) * choice_scale() + (chosen ? k_tick_room : 0.0f);
}

bool choice_button(std::string_view caption, bool chosen, bool enabled) {
    ButtonLook look = standard_button_look(!chosen);
    look.disabled = !chosen && !enabled;
    look.width = choice_button_width(caption, chosen);
    look.text_px *= choice_scale();
    look.height *= choice_scale();
    const bool clicked = button(caption, look);
    if (chosen && ImGui::IsItemVisible()) paint_tick(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), look.caption);
    return clicked && !chosen;
}

std::optional<std::size_t> choice_buttons(std::span<const std::string_view> labels, std::size_t current) {
    std::optional<std::size_t> picked;
    ui::FlowRow row;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        row.item(choice_button_width(labels[i], i == current));
        if (choice_button(labels[i], i == current)) picked = i;
    }
    return picked;
}

}  // namespace korvane::widgets
