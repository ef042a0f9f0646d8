#include "widgets/advice_list.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <utility>

#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/text.h"
#include "widgets/advice_card.h"

namespace korvane::widgets {
namespace {

// Severities above Crit are shown as Crit.
Severity shown(Severity s) { return static_cast<std::uint8_t>(s) >= 2 ? Severity::Crit : s; }

bool same_subject(const Advice& a, const Advice& b) {
    return a.category == b.category && a.topic == b.topic && a.subject == b.subject;
}

ImGuiID row_identity(std::size_t repeat, const Advice& finding) {
    std::uint64_t n = repeat;
    ImGuiID id = ImHashData(&n, sizeof n, ImGui::GetID("##advice-row"));
    for (const std::string* part : {&finding.category, &finding.topic, &finding.subject}) {
        id = ImHashStr(part->data(), part->size(), id);
        id = ImHashStr("\x01", 1, id);  // so "ab"+"c" and "a"+"bc" differ
    }
    return id;
}

}  // namespace

ui::Rgba8 severity_colour(Severity severity) {
    switch (shown(severity)) {
        case Severity::Info:
            return ui::look_accent();
        case Severity::Warn:
            return ui::look_warning();
        case Severity::Crit:
            return ui::look_alarm();
    }
    return ui::look_alarm();
}

std::string_view severity_marker(Severity severity) { return severity_mark(shown(severity)); }

void advice_row(std::size_t repeat, const Advice& finding, bool show_details) {
    ui::Rgba8 colour = severity_colour(finding.severity);
    float appear = ui::animate_appear(row_identity(repeat, finding), ui::meter_time());

    // The marker sits in a box as wide as the widest mark, so cards of every severity line up.
    ui::TextStyle ms = ui::coloured_style(14.0f, ui::faded(colour, appear));
    float box = 0.0f;
    for (Severity s : {Severity::Info, Severity::Warn, Severity::Crit})
        box = std::max(box, ui::text_size(severity_marker(s), ms).x);
    ImVec2 pos = ImGui::GetCursorScreenPos();
    ImVec2 msz = ui::text_size(severity_marker(finding.severity), ms);
    ui::paint_text(ImVec2(pos.x + (box - msz.x) * 0.5f, pos.y), severity_marker(finding.severity), ms);
    ImGui::ItemSize(ImVec2(box, msz.y), 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + box, pos.y + msz.y)), 0);
    ImGui::SameLine();
    advice_card(finding, colour, appear, show_details);
    ui::add_space(10.0f);
}

void advice_headline_row(const Advice& finding, bool rest) {
    const ui::Rgba8 colour = severity_colour(finding.severity);
    const float appear = ui::animate_appear(row_identity(0, finding), ui::meter_time());
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const ui::TextStyle ms = ui::coloured_style(14.0f, ui::faded(colour, appear));
    const ui::TextStyle hs = ui::coloured_style(14.0f, ui::faded(ui::loudest_text(), appear));
    const ui::TextStyle as = ui::coloured_style(14.0f, ui::faded(colour, 0.9f * appear));
    const float h = advice_headline_row_height(false);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    std::string action = "»  ";
    action += finding.action;
    ImGui::PushClipRect(pos, ImVec2(pos.x + width, pos.y + h), true);
    float x = pos.x;
    for (const auto& [text, style] : {std::pair<std::string_view, const ui::TextStyle&>{severity_marker(finding.severity), ms},
                                      {finding.headline, hs},
                                      {action, as}}) {
        if (text.empty()) continue;
        const ImVec2 size = ui::text_size(text, style);
        ui::paint_text(ImVec2(x, pos.y + (h - size.y) * 0.5f), text, style);
        x += size.x + 2.0f * spacing;
    }
    ImGui::PopClipRect();
    ImGui::ItemSize(ImVec2(width, h), 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + width, pos.y + h)), 0);
    if (rest) advice_card_rest(finding, true);
}

float advice_headline_row_height(bool rest) {
    const float line = ui::text_size("Ag", ui::normal_style(14.0f)).y;
    if (!rest) return line;
    const float small = ui::text_size("Ag", ui::normal_style(11.0f)).y;
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const float item = std::max(ImGui::GetFrameHeight(), small);  // as advice_item_line draws one
    return line + spacing + item + spacing + small + spacing + 4.0f + 4.0f * small + 3.0f * spacing;
}

void advice_list(std::span<const Advice> findings, bool show_details, std::string_view empty_text) {
    if (findings.empty()) {
        ui::label(empty_text, ui::normal_style(14.0f));
        return;
    }
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const auto before = findings.first(i);
        const auto repeat = static_cast<std::size_t>(
            std::ranges::count_if(before, [&](const Advice& a) { return same_subject(a, findings[i]); }));
        advice_row(repeat, findings[i], show_details);
    }
}

}  // namespace korvane::widgets
