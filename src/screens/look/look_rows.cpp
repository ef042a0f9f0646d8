#include "screens/look/look_rows.h"

#include <imgui.h>

#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"

namespace korvane {

namespace {

template <auto Field>
std::size_t value_of(const Chosen& c) {
    return static_cast<std::size_t>(c.*Field);
}

template <auto Field>
void set_value(Chosen& c, std::size_t i) {
    using E = std::remove_cvref_t<decltype(c.*Field)>;
    c.*Field = static_cast<E>(i);
}

template <auto Field>
LookRow row(std::string_view heading, std::vector<std::string_view> labels,
            std::vector<std::string_view> explanations) {
    return {heading, std::move(labels), std::move(explanations), &value_of<Field>, &set_value<Field>, false};
}

constexpr std::string_view drawn_at = "What the layouts were drawn at.";

}  // namespace

const std::vector<LookRow>& size_and_space_rows() {
    static const std::vector<LookRow> rows = {
        row<&Chosen::scale>("TEXT SIZE", {"COMPACT", "NORMAL", "LARGE", "HUGE"},
                            {"More on the screen. For a large monitor close by.", drawn_at,
                             "For a 4K panel, or a screen across the room.",
                             "Readable from the seat, on a screen beside the wheel."}),
        row<&Chosen::reading>(
            "THE BIG NUMBERS", {"SAME", "LARGER", "HUGE"},
            {"The big numbers are the same size as everything else scales to.",
             "The numbers you read at a glance grow; the prose does not.",
             "For a window on a second monitor, read from across the room. Nothing else changes size, so a screen "
             "holds as much as it did."}),
        row<&Chosen::density>("SPACING", {"TIGHT", "NORMAL", "ROOMY"},
                              {"Everything closer together. More rows per screen.", drawn_at,
                               "More air. Easier to hit with a mouse in a hurry."}),
        row<&Chosen::corners>("CORNERS", {"SQUARE", "SOFT"},
                              {"Like a character cell. What the program is drawn as.",
                               "A small radius on panels and controls."}),
        row<&Chosen::ground>("HOW FAR PANELS LIFT", {"FLAT", "NORMAL", "RAISED"},
                             {"FLAT leaves the border to separate a panel."}),
        row<&Chosen::bars>("BARS", {"SOLID", "QUARTERS"}, {"Quarters turn a bar from a glance into a reading."}),
        row<&Chosen::headings>("PANEL HEADINGS", {"CAPITALS", "AS WRITTEN"},
                               {"WHAT THE PROGRAM WAS DRAWN AS.", "Quieter, and easier on a small screen."}),
    };
    return rows;
}

const std::vector<LookRow>& colour_and_edges_rows() {
    static const std::vector<LookRow> rows = {
        row<&Chosen::contrast>(
            "CONTRAST", {"SOFTER", "NORMAL", "SHARPER"},
            {"Everything sits closer to its background. For a dark room.", "The palette as its author drew it.",
             "Everything stands further off its background. For a bright room, a glossy screen, or eyes that have "
             "been at it for four hours."}),
        row<&Chosen::warmth>("WARMTH", {"COOL", "NEUTRAL", "WARM"},
                             {"A little blue through everything.", "The palette's own colours, untouched.",
                              "A little amber through everything, which is easier at two in the morning than a "
                              "screen full of blue."}),
        row<&Chosen::edges>("PANEL EDGES", {"QUIET", "LINE", "BOLD"},
                            {"No borders. Panels are told apart by their ground.", "One pixel, as drawn.",
                             "Two pixels, for a screen across the room."}),
        row<&Chosen::loudness>("VERDICT COLOURS", {"QUIET", "NORMAL", "LOUD"},
                               {"Verdict colours held back. The thresholds do not move.", "As drawn.",
                                "Green, amber and red pushed harder."}),
        row<&Chosen::behind>("BEHIND THE SCREENS", {"NOTHING", "GRID", "THE LAP", "BOTH"},
                             {"The graph paper, the lap, both, or nothing."}),
        LookRow{"AND TWO SWITCHES",
                {"PROSE PROPORTIONAL", "ONE COLOUR"},
                {"Prose in a proportional face, and one colour instead of two."},
                nullptr,
                nullptr,
                true},
    };
    return rows;
}

std::string_view row_explanation(const LookRow& row, const Chosen& chosen) {
    if (row.explanations.empty()) return {};
    if (row.switches || row.explanations.size() == 1 || row.current == nullptr) return row.explanations.front();
    const std::size_t i = row.current(chosen);
    return i < row.explanations.size() ? row.explanations[i] : row.explanations.front();
}

bool switch_on(const Chosen& chosen, std::size_t i) { return i == 0 ? chosen.mixed_face : chosen.one_colour; }

void apply_edit(const LookRow& row, const PendingEdit& edit, Chosen& chosen) {
    if (row.switches) {
        bool& flag = edit.index == 0 ? chosen.mixed_face : chosen.one_colour;
        flag = !flag;
    } else if (row.set != nullptr && edit.index < row.labels.size()) {
        row.set(chosen, edit.index);
    }
}

std::optional<PendingEdit> look_choice_row(const LookRow& row, const Chosen& chosen) {
    std::optional<PendingEdit> edit;
    ImGui::PushID(row.heading.data(), row.heading.data() + row.heading.size());
    sized_columns({132.0f, 0.0f}, 0.0f,
                  {[&] { ui::label(row.heading, ui::coloured_style(11.0f, ui::look_accent())); },
                   [&] {
                       if (row.switches) {
                           ui::FlowRow flow;
                           for (std::size_t i = 0; i < row.labels.size(); ++i) {
                               flow.item(widgets::button_width(row.labels[i]));
                               if (widgets::button(row.labels[i], !switch_on(chosen, i))) edit = PendingEdit{i};
                           }
                       } else if (auto picked = widgets::choice_buttons(row.labels, row.current(chosen))) {
                           edit = PendingEdit{*picked};
                       }
                       ui::label(row_explanation(row, chosen), ui::weak_style(11.0f));
                   }});
    ImGui::PopID();
    return edit;
}

void look_editor_rows(std::span<const LookRow> rows, LookTab& tab) {
    for (const LookRow& row : rows) {
        if (auto edit = look_choice_row(row, tab.settings)) {
            apply_edit(row, *edit, tab.settings);
            tab.changed = true;
        }
        ui::add_space(8.0f);
    }
}

}  // namespace korvane
