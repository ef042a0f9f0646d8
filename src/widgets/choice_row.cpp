#include "widgets/choice_row.h"

#include <imgui.h>

#include "ui/flow_row.h"
#include "widgets/button.h"

namespace korvane::widgets {

bool choice_button(std::string_view caption, bool chosen, bool enabled) {
    ButtonLook look = standard_button_look(!chosen);
    look.disabled = !chosen && !enabled;
    return button(caption, look) && !chosen;
}

std::optional<std::size_t> choice_buttons(std::span<const std::string_view> labels, std::size_t current) {
    std::optional<std::size_t> picked;
    ui::FlowRow row;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        row.item(button_width(labels[i]));
        if (choice_button(labels[i], i == current)) picked = i;
    }
    return picked;
}

}  // namespace korvane::widgets
