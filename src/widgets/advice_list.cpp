#include "widgets/advice_list.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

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

void advice_row(std::size_t index, const Advice& finding, bool show_details) {
    ui::Rgba8 colour = severity_colour(finding.severity);
    std::uint64_t place = index;
    ImGuiID seed = ImHashData(&place, sizeof place, ImGui::GetID("##advice-row"));
    ImGuiID id = ImHashStr(finding.headline.data(), finding.headline.size(), seed);
    float appear = ui::animate_appear(id, ui::meter_time());

    ui::label(severity_marker(finding.severity), ui::coloured_style(14.0f, ui::faded(colour, appear)),
              ui::Wrap::No);
    ImGui::SameLine();
    advice_card(finding, colour, appear, show_details);
    ui::add_space(10.0f);
}

void advice_list(std::span<const Advice> findings, bool show_details, std::string_view empty_text) {
    if (findings.empty()) {
        ui::label(empty_text, ui::normal_style(14.0f));
        return;
    }
    for (std::size_t i = 0; i < findings.size(); ++i) advice_row(i, findings[i], show_details);
}

}  // namespace korvane::widgets
