#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <algorithm>

#include "kvl/words.h"
#include "modules/generation.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/studio.h"
#include "screens/kvl/studio_layout.h"
#include "screens/kvl/studio_memory.h"
#include "screens/look_colours.h"
#include "storage/replace_file.h"
#include "studio/lay_out.h"
#include "studio/own_tabs.h"
#include "studio/texts.h"
#include "ui/area.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/code/code_editor.h"
#include "widgets/panel.h"

namespace korvane::kvl {
namespace {

constexpr float editor_most_height = 340.0f;
constexpr float editor_least_height = 64.0f;

ImGuiID editor_ui_key() { return ImHashStr("korvane studio: editor ui"); }
ImGuiID editor_height_key() { return ImHashStr("korvane studio: editor height"); }

// A grid of three columns, 18 points between them and 6 between rows; where the hint does not
// fit beside the counts it goes under them.
void replacement_rows(std::span<const studio::ReplacementSummary> summaries) {
    const ui::TextStyle label = ui::coloured_style(14.0f, ui::look_warning());
    const ui::TextStyle small = ui::normal_style(11.0f);
    std::vector<std::string> counts, hints;
    float label_w = 0.0f, counts_w = 0.0f, hint_w = 0.0f;
    for (const studio::ReplacementSummary& s : summaries) {
        counts.push_back(studio::replacement_counts(s));
        hints.push_back(fmt::format("delete `instead of {}`", s.label));
        label_w = std::max(label_w, ui::text_size(s.label, label).x);
        counts_w = std::max(counts_w, ui::text_size(counts.back(), small).x);
        hint_w = std::max(hint_w, ui::text_size(hints.back(), small).x);
    }
    const float gap = 18.0f;
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const bool beside = label_w + counts_w + hint_w + 2.0f * gap <= ImGui::GetContentRegionAvail().x;
    const float line = ui::text_size("X", label).y;
    const float small_line = ui::text_size("X", small).y;
    float y = origin.y;
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const float second = origin.x + label_w + gap;
        const float centre = (line - small_line) * 0.5f;
        ui::paint_text(ImVec2(origin.x, y), summaries[i].label, label);
        ui::paint_text(ImVec2(second, y + centre), counts[i], small);
        if (beside) {
            ui::paint_text(ImVec2(second + counts_w + gap, y + centre), hints[i], small);
            y += line + 6.0f;
        } else {
            ui::paint_text(ImVec2(second, y + line), hints[i], small);
            y += line + small_line + 6.0f;
        }
    }
    ImGui::Dummy(ImVec2(label_w + counts_w + (beside ? hint_w + 2.0f * gap : gap), y - origin.y - 6.0f));
}

void give_all_tabs_back(UserScreenTab& tab) {
    tab.text = studio::give_all_tabs_back(tab.text);
    recompile_tab(tab);
    tab.status = "Every tab is the program's again. Nothing is kept until you press KEEP IT.";
    tab.status_alarm = false;
}

void replacements_panel_body(UserScreenTab& tab, std::span<const studio::ReplacementSummary> summaries) {
    studio_line("Each of these stands where one of the program's own screens was — a tab, or one sub-tab of one. "
                "Nothing it drew there is drawn any more, and nothing it would have told you there is told.",
                ui::look_warning());
    ui::add_space(8.0f);
    replacement_rows(summaries);
    ui::add_space(8.0f);
    if (widgets::button("GIVE THEM ALL BACK", false)) give_all_tabs_back(tab);
}

void help_row(std::string_view form, std::string_view unit, std::string_view explanation, ui::Rgba8 form_colour) {
    FlowRow row;
    const ui::TextStyle mono{ui::scaled(11.0f), form_colour, ui::Face::Mono};
    row.next(ui::text_size(form, mono).x);
    ui::label(form, mono, ui::Wrap::No);
    if (!unit.empty()) row_text(row, unit, 11.0f, ui::current_theme().weak_text);
    row.next(std::min(ui::text_size(explanation, ui::normal_style(11.0f)).x, ImGui::GetContentRegionAvail().x));
    ui::label(explanation, ui::normal_style(11.0f));
}

void reference() {
    ui::add_space(4.0f);
    studio_heading("IN A FORMULA");
    const ui::Rgba8 accent_word = korvane::colour_word(ColourWord::Accent);
    for (const studio::HelpRow& r : studio::formula_help_rows()) help_row(r.form, {}, r.explanation, accent_word);
    ui::add_space(6.0f);
    studio_heading("WHAT YOU CAN READ");
    std::string_view group;
    for (const ChannelWord& c : channel_words()) {
        if (group.data() == nullptr || c.group != group) {
            group = c.group;
            ui::add_space(2.0f);
            ui::label(group, ui::normal_style(11.0f));
        }
        help_row(c.name, c.unit, c.description, ui::look_accent());
    }
    ui::add_space(6.0f);
    studio_heading("AS A LINE");
    for (const studio::HelpRow& r : studio::line_help_rows()) help_row(r.form, {}, r.explanation, ui::look_accent());
    ui::add_space(4.0f);
}

void put_in_palette(UserScreenTab& tab) {
    FlowRow row;
    row_caption(row, "PUT IN", 11.0f, ui::current_theme().text);
    for (const studio::Snippet& s : studio::put_in_snippets()) {
        row.next(widgets::button_width(s.label), 8.0f);
        if (widgets::button(s.label, true)) {
            widgets::insert_line_at_cursor(editor_ui_id(), tab.text, s.text);
            recompile_tab(tab);
            tab.status.reset();
        }
    }
}

// The editor in a scroll area as tall as its text was last frame, between 64 and 340 points.
void editor_area(UserScreenTab& tab) {
    float& height = studio_memory().get<float>(editor_height_key(), editor_most_height);
    const float shown = std::clamp(height, editor_least_height, editor_most_height);
    if (ImGui::BeginChild("##studio editor", ImVec2(0.0f, shown), false)) {
        studio_memory().get<ImGuiID>(editor_ui_key()) = widgets::current_ui_id();
        const float top = ImGui::GetCursorPosY();
        if (widgets::code_editor(tab.text)) {
            recompile_tab(tab);
            tab.status.reset();
        }
        height = ImGui::GetCursorPosY() - top;
    }
    ImGui::EndChild();
}

void document_panel_body(UserScreenTab& tab) {
    note_text("One line per thing you want to see. Nothing has to line up — KEEP IT lays it out for you, and what it "
              "draws is beside it as you type.");
    ui::add_space(4.0f);
    bool& shown = studio_memory().get<bool>(ImHashStr("reference shown", 0, widgets::current_ui_id()), false);
    if (widgets::button(shown ? "HIDE THE LINES" : "EVERY KIND OF LINE", false)) shown = !shown;
    if (shown) reference();
    ui::add_space(8.0f);
    put_in_palette(tab);
    ui::add_space(8.0f);
    // Above the editor, so KEEP IT and BACK stay in sight however long the document grows
    // and however short the window is.
    keep_row(tab, tab.text != tab.kept_text);
    if (tab.status) {
        ui::add_space(6.0f);
        studio_line(*tab.status, tab.status_alarm ? ui::look_alarm() : ui::look_good());
    }
    ui::add_space(8.0f);
    editor_area(tab);
    const auto& not_read = tab.document.statements.lines_not_read;
    if (!not_read.empty()) {
        ui::add_space(10.0f);
        for (const LineNotRead& l : not_read) studio_line(fmt::format("line {}: {}", l.line, l.message), ui::look_alarm());
    }
}

}  // namespace

ImGuiID editor_ui_id() { return studio_memory().get<ImGuiID>(editor_ui_key()); }

void document_panel(UserScreenTab& tab) {
    std::vector<studio::ReplacementSummary> summaries;
    for (const UserScreen& s : tab.document.statements.screens) {
        if (auto summary = studio::replacement_summary(s)) summaries.push_back(std::move(*summary));
    }
    if (!summaries.empty()) {
        widgets::panel("THIS DOCUMENT STANDS IN FRONT OF THESE", [&] { replacements_panel_body(tab, summaries); });
        ui::add_space(12.0f);
    }
    widgets::panel("THE DOCUMENT", [&] { document_panel_body(tab); });
}

void keep_row(UserScreenTab& tab, bool unkept) {
    FlowRow row;
    row.next(widgets::button_width("KEEP IT"));
    if (widgets::button("KEEP IT", !unkept) && unkept) {
        keep_document(tab);
    }
    row.next(widgets::button_width("BACK"), 8.0f);
    if (widgets::button("BACK", !unkept) && unkept) back_to_kept(tab);
    if (unkept) row_caption(row, "not kept yet", 11.0f, ui::look_warning());
}

void keep_document(UserScreenTab& tab) {
    own_window_flag() = false;
    std::string laid_out = studio::lay_out_document(tab.text);
    const bool changed = laid_out != tab.text;
    tab.text = std::move(laid_out);
    recompile_tab(tab);
    // A document that could not be written (or read back) stays unkept, so the next rebuild
    // keeps the edits.
    if (tab.text.size() > max_document_bytes) {
        tab.status = fmt::format("Not kept: the document is {} KiB and one can be read back only up to {} KiB. Your "
                                 "edits are still here.",
                                 (tab.text.size() + 1023) / 1024, max_document_bytes / 1024);
        tab.status_alarm = true;
        return;
    }
    if (auto written = try_replace_file(document_path(), tab.text); !written) {
        tab.status = fmt::format("Not kept: {}. Your edits are still here — KEEP IT again once that is put right.",
                                 written.error());
        tab.status_alarm = true;
        return;
    }
    tab.kept_text = tab.text;
    tab.status = studio::keep_report(tab.document, changed);
    tab.status_alarm = false;
    module_generation.fetch_add(1);
}

void back_to_kept(UserScreenTab& tab) {
    tab.text = tab.kept_text;
    recompile_tab(tab);
    tab.status = "Back to the version you kept.";
    tab.status_alarm = false;
}

}  // namespace korvane::kvl
