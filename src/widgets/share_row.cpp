#include "widgets/share_row.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_stdlib.h>

#include <fmt/format.h>

#include "look/share_code.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"

namespace korvane::widgets {

bool paste_is_blank(const std::string& paste) {
    return paste.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

void copy_mine(ShareState& state) {
    ImGui::SetClipboardText(encode_share_code(state.kind, state.document).c_str());
    state.status = fmt::format("Copied. Paste it to whoever wants your {} — it is one line.", state.noun);
    state.status_good = true;
}

void use_paste(ShareState& state) {
    if (paste_is_blank(state.paste)) return;
    auto text = decode_share_code(state.kind, state.paste);
    if (!text) {
        state.status = std::move(text.error());
        state.status_good = false;
        return;
    }
    if (state.refuse) {
        if (auto why = state.refuse(*text)) {
            state.status = std::move(*why);
            state.status_good = false;
            return;
        }
    }
    state.replacement = std::move(*text);
    state.paste.clear();
    state.status = fmt::format("Taken. That is their {} now — BACK is one press away.", state.noun);
    state.status_good = true;
}

void screen_share_panel(ShareState& state) {
    ImGui::PushID(&state);
    // The field narrows to the block's width rather than run past its edge (and under a scrollbar).
    const float field_width = std::max(1.0f, std::min(280.0f, ImGui::GetContentRegionAvail().x));
    ui::FlowRow row;
    // Every item of a line sits centred on the buttons' height.
    float line_top = ImGui::GetCursorPosY();
    const auto place = [&](float width, float height) {
        if (!row.item(width)) line_top = ImGui::GetCursorPosY();
        ImGui::SetCursorPosY(line_top + (button_height - height) * 0.5f);
    };
    place(button_width("COPY MINE"), button_height);
    if (button("COPY MINE", false)) copy_mine(state);
    const ui::TextStyle label_style = ui::weak_style(11.0f);
    constexpr std::string_view label = "OR PASTE ONE HERE";
    const ImVec2 label_size = ui::text_size(label, label_style);
    row.space(10.0f);
    place(label_size.x, label_size.y);
    ui::label(label, label_style, ui::Wrap::No);
    row.space(6.0f);
    place(field_width, ImGui::GetFrameHeight());
    ImGui::SetNextItemWidth(field_width);
    ImGui::InputTextWithHint("##paste", "KVL1.…", &state.paste);
    ui::publish_last_item("KVL1.…");
    row.space(6.0f);
    place(button_width("USE IT"), button_height);
    if (button("USE IT", paste_is_blank(state.paste))) use_paste(state);
    if (!state.status.empty()) {
        ui::add_space(4.0f);
        ui::label(state.status, ui::coloured_style(11.0f, state.status_good ? ui::look_good() : ui::look_alarm()));
    }
    ImGui::PopID();
}

}  // namespace korvane::widgets
