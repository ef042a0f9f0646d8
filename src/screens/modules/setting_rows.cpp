#include "screens/modules/setting_rows.h"

#include <imgui.h>

#include <array>

#include "modules/callout_settings.h"
#include "ui/area.h"
#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/advice_list.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"

namespace korvane {

namespace {

constexpr std::array<std::string_view, 3> k_when_labels{"ONLY WHAT IS SERIOUS", "ANYTHING WORTH SAYING",
                                                         "EVERYTHING IT NOTICES"};
constexpr std::array<std::string_view, 2> k_much_labels{"ONE LINE", "THE WHOLE FINDING"};
constexpr std::array<std::string_view, 2> k_strength_labels{"GENTLE", "FULL"};
constexpr std::array<std::string_view, 3> k_pace_labels{"CALM", "STEADY", "QUICK"};

template <class E, std::size_t N>
std::optional<E> enum_choices(const std::array<std::string_view, N>& labels, E current) {
    if (auto i = widgets::choice_buttons(labels, static_cast<std::size_t>(current))) return static_cast<E>(*i);
    return std::nullopt;
}

// A choice's explanation under its row, in the text colour.
void explanation(std::string_view text) {
    ui::add_space(4.0f);
    ui::label(text, ui::normal_style(11.0f));
}

bool& switch_field(MotionChosen& c, std::size_t index) {
    switch (index) {
        case 0: return c.rise;
        case 1: return c.cascade;
        case 2: return c.lift;
        case 3: return c.breath;
        default: return c.drift;
    }
}

}  // namespace

std::string_view callout_when_explanation(CalloutWhen when) {
    switch (when) {
        case CalloutWhen::Serious:
            return "The line appears only for what the engineer calls critical. Quietest, and the one that never "
                   "becomes wallpaper.";
        case CalloutWhen::Everything:
            return "Every finding, including the notes. Useful while you are learning a car, and a lot on a lap where "
                   "three things are marginal.";
        case CalloutWhen::Worth: break;
    }
    return "Critical findings and warnings. Notes stay on the engineer's tab.";
}

std::string_view callout_much_explanation(CalloutMuch much) {
    if (much == CalloutMuch::Whole) {
        return "The reasoning under it as well — why, from what measurement, and what to look at next run to know "
               "whether the change worked.";
    }
    return "What it is and what to do about it. Read at a glance.";
}

std::optional<CalloutWhen> callout_when_choices(CalloutWhen current) { return enum_choices(k_when_labels, current); }
std::optional<CalloutMuch> callout_much_choices(CalloutMuch current) { return enum_choices(k_much_labels, current); }

void callout_settings_section() {
    CalloutSettings settings = read_callout_settings();
    bool changed = false;
    ImGui::PushID("callout-settings");
    module_setting_heading("WHEN TO SAY IT");
    if (auto when = callout_when_choices(settings.when)) {
        settings.when = *when;
        changed = true;
    }
    explanation(callout_when_explanation(settings.when));
    module_setting_heading("HOW MUCH OF IT");
    if (auto much = callout_much_choices(settings.much)) {
        settings.much = *much;
        changed = true;
    }
    explanation(callout_much_explanation(settings.much));
    ImGui::PopID();
    if (changed) {
        write_callout_settings(settings);
        ui::request_repaint();
    }
}

void callout_line_row(const Advice& finding, ui::Rgba8 colour) {
    ui::FlowRow row;
    const ui::TextStyle category = ui::coloured_style(11.0f, colour);
    const ui::TextStyle verdict = ui::normal_style(14.0f);
    const float line = ui::text_size("Ag", verdict).y;
    // The category sits on the verdict's line, centred on it.
    const float top = ImGui::GetCursorPosY();
    const float drop = (line - ui::text_size("Ag", category).y) * 0.5f;
    row.item(ui::text_size(finding.category, category).x);
    ImGui::SetCursorPosY(top + drop);
    ui::label(finding.category, category, ui::Wrap::No);
    row.space(8.0f);
    if (row.item(ui::text_size(finding.headline, verdict).x)) ImGui::SetCursorPosY(top);
    ui::label(finding.headline, verdict, ui::Wrap::No);
    if (!finding.action.empty()) {
        const ui::TextStyle action = ui::coloured_style(14.0f, colour);
        row.space(8.0f);
        row.item(ui::text_size(finding.action, action).x);
        ui::label(finding.action, action, ui::Wrap::No);
    }
}

void callout_line_body(bool whole, const Advice& finding, ui::Rgba8 colour) {
    ImGui::BeginGroup();
    if (whole) {
        widgets::advice_row(0, finding, true);
    } else {
        callout_line_row(finding, colour);
    }
    ImGui::EndGroup();
}

void module_setting_heading(std::string_view text) {
    ui::add_space(10.0f);
    ui::label(text, ui::coloured_style(11.0f, ui::look_accent()));
    ui::add_space(4.0f);
}

void module_setting_note(std::string_view text) {
    ui::add_space(4.0f);
    ui::label(text, ui::weak_style(11.0f));
}

std::string_view motion_switch_title(std::size_t index) {
    constexpr std::array<std::string_view, 5> titles{"PANELS RISE", "IN A CASCADE", "PANELS ANSWER THE POINTER",
                                                      "THE WORST READING BREATHES", "THE BACKDROP DRIFTS"};
    return titles[std::min<std::size_t>(index, 4)];
}

std::string_view motion_switch_explanation(std::size_t index) {
    constexpr std::array<std::string_view, 5> notes{
        "A panel comes up two centimetres and stops. A fade alone reads as a screen still loading.",
        "Each panel starts a little after the one above it, so the page is laid out in front of you rather than "
        "appearing.",
        "The panel under the pointer lights its border.",
        "The one reading that is worst brightens and dims, slowly. Only that one — a screen where everything moves "
        "says nothing.",
        "The lap drawn behind the screens turns slowly. It carries no reading, which is why it is the one thing "
        "allowed to move on its own."};
    return notes[std::min<std::size_t>(index, 4)];
}

bool motion_switch(const MotionChosen& chosen, std::size_t index) {
    MotionChosen copy = chosen;
    return switch_field(copy, index);
}

void motion_settings_group() {
    MotionChosen chosen = load_motion_settings();
    bool changed = false;
    ImGui::PushID("motion-settings");
    module_setting_heading("HOW MUCH");
    if (auto s = enum_choices(k_strength_labels, chosen.strength)) {
        chosen.strength = *s;
        changed = true;
    }
    module_setting_note(chosen.strength == MotionStrength::Gentle
                            ? "Half of everything. Movement you notice only if you look."
                            : "Every movement at its whole size: panels rise into place, the page cascades, the "
                              "worst reading breathes.");
    module_setting_heading("HOW LONG");
    if (auto p = enum_choices(k_pace_labels, chosen.pace)) {
        chosen.pace = *p;
        changed = true;
    }
    module_setting_note(chosen.pace == MotionPace::Calm     ? "Everything takes half again as long. For a large screen."
                        : chosen.pace == MotionPace::Steady ? "The usual time: a panel takes about a third of a second "
                                                              "to rise into place."
                                                            : "Everything is over in about half the time. Still "
                                                              "movement, but brisk.");
    module_setting_heading("WHICH OF IT");
    for (std::size_t i = 0; i < 5; ++i) {
        ImGui::PushID(static_cast<int>(i));
        bool& on = switch_field(chosen, i);
        ui::FlowRow row;
        row.item(widgets::button_width(on ? "ON" : "OFF"));
        if (widgets::button(on ? "ON" : "OFF", false)) {
            on = !on;
            changed = true;
        }
        row.space(6.0f);
        row.item(120.0f);
        ImGui::BeginGroup();
        ui::label(motion_switch_title(i), ui::coloured_style(11.0f, on ? ui::look_text() : ui::current_theme().weak_text));
        ui::label(motion_switch_explanation(i), ui::weak_style(11.0f));
        ImGui::EndGroup();
        ImGui::PopID();
        ui::add_space(4.0f);
    }
    ui::add_space(6.0f);
    if (widgets::button("PUT IT ALL BACK", chosen == MotionChosen{})) {
        chosen = MotionChosen{};
        changed = true;
    }
    ImGui::PopID();
    if (changed) ui::save_motion_settings(chosen);
}

}  // namespace korvane
