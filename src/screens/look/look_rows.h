#pragma once

// The LOOK tab's two editor panels, SIZE AND SPACE and COLOUR AND EDGES: one row per look
// setting, a heading, a choice of buttons and one line of explanation. A row only edits the
// record the tab holds and raises its changed flag; the tab saves.
//
//   look_editor_rows(size_and_space_rows(), tab);   // inside panel("SIZE AND SPACE", …)

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "look/look_settings.h"

namespace korvane {

// What the LOOK tab edits: the look as read when the tabs were built, and whether this frame
// changed it.
struct LookTab {
    Chosen settings;
    bool changed = false;
};

struct LookRow {
    std::string_view heading;
    std::vector<std::string_view> labels;  // choice i stands for the field's value i
    // One line, or one per value of the field.
    std::vector<std::string_view> explanations;
    std::size_t (*current)(const Chosen&) = nullptr;
    void (*set)(Chosen&, std::size_t) = nullptr;
    // The switch row: each label inverts a flag of its own (mixed_face, one_colour).
    bool switches = false;
};

const std::vector<LookRow>& size_and_space_rows();
const std::vector<LookRow>& colour_and_edges_rows();

// The explanation under the row for the record's value.
std::string_view row_explanation(const LookRow& row, const Chosen& chosen);
// Whether the switch row's flag i is on.
bool switch_on(const Chosen& chosen, std::size_t i);

// A click in a row: the value to set, or for the switch row the flag to invert.
struct PendingEdit {
    std::size_t index = 0;
};
void apply_edit(const LookRow& row, const PendingEdit& edit, Chosen& chosen);

// One row: the heading in a column of 132 points, the buttons and the explanation beside it.
std::optional<PendingEdit> look_choice_row(const LookRow& row, const Chosen& chosen);
// Every row of a panel, 8 points apart; an edit is applied at once and raises `changed`.
void look_editor_rows(std::span<const LookRow> rows, LookTab& tab);

}  // namespace korvane
