#include "widgets/grid.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/text.h"

namespace korvane::widgets {
namespace {

struct RowState {
    ImGuiID table = 0;   // table whose row was ended, 0 for none
    int loose_cells = 0;  // cells of the current row outside any table
    int frame = -1;
};

// The table being filled in this very window (a child window inside a cell is not in it).
ImGuiTable* current_grid() {
    ImGuiTable* t = ImGui::GetCurrentTable();
    return t != nullptr && t->InnerWindow == ImGui::GetCurrentWindowRead() ? t : nullptr;
}

RowState& row_state() {
    static RowState s;
    return s;
}

// Moves a cell's cursor down so a smaller label sits on the baseline of the row's value.
void align_to_baseline(const ui::TextStyle& small, const ui::TextStyle& large) {
    auto ascent = [](const ui::TextStyle& s) {
        ImFont* f = ui::font_for(s.face, s.size);
        return f->Ascent * s.size / f->FontSize;
    };
    float d = ascent(large) - ascent(small);
    if (d > 0.0f) ImGui::SetCursorPosY(ImGui::GetCursorPosY() + d);
}

}  // namespace

void grid_label_cell(std::string_view label, const ui::TextStyle& value_style) {
    grid_cell();
    ui::TextStyle ls = ui::weak_style(11.0f);
    align_to_baseline(ls, value_style);
    ui::label(label, ls);
}

bool begin_grid(std::string_view id, int columns, float column_spacing, float row_spacing, bool striped) {
    std::string name(id);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(column_spacing * 0.5f, row_spacing * 0.5f));
    ImGuiTableFlags flags = ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoPadOuterX;
    if (striped) flags |= ImGuiTableFlags_RowBg;
    bool open = ImGui::BeginTable(name.c_str(), columns < 1 ? 1 : columns, flags);
    ImGui::PopStyleVar();
    return open;
}

void end_grid() { ImGui::EndTable(); }

void grid_cell() {
    RowState& s = row_state();
    ImGuiTable* table = current_grid();
    if (table == nullptr) {
        if (s.frame != ImGui::GetFrameCount()) {
            s.frame = ImGui::GetFrameCount();
            s.loose_cells = 0;
        }
        if (s.loose_cells > 0) ImGui::SameLine(0.0f, 12.0f);
        ++s.loose_cells;
        return;
    }
    if (s.table == table->ID) {
        s.table = 0;
        ImGui::TableNextRow();
    }
    ImGui::TableNextColumn();
}

void end_grid_row() {
    RowState& s = row_state();
    ImGuiTable* table = current_grid();
    s.loose_cells = 0;
    s.table = table ? table->ID : 0;
}

void grid_row(std::string_view label, std::string value) {
    ui::TextStyle vs = ui::normal_style(14.0f);
    grid_label_cell(label, vs);
    grid_cell();
    ui::label(value, vs);
    end_grid_row();
}

void grid_header_row(std::span<const std::string_view> headings) {
    for (std::string_view h : headings) {
        grid_cell();
        ui::label(h, ui::weak_style(11.0f));
    }
    end_grid_row();
}

void grid_header_row(std::initializer_list<std::string_view> headings) {
    grid_header_row(std::span<const std::string_view>(headings.begin(), headings.size()));
}

void show_small_lines(std::span<const std::string> texts) {
    for (const std::string& t : texts) {
        grid_cell();
        ui::label(t, ui::weak_style(11.0f));
    }
    end_grid_row();
}

void missing_value_label() {
    grid_cell();
    ui::label("—", ui::weak_style(14.0f));
}

void show_body_text(std::string text) {
    if (current_grid() != nullptr) grid_cell();
    ui::label(text, ui::normal_style(14.0f));
}

}  // namespace korvane::widgets
