#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <fmt/format.h>

#include <algorithm>

#include "kvl/unicode.h"
#include "kvl/words.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/studio.h"
#include "screens/kvl/studio_layout.h"
#include "screens/kvl/studio_memory.h"
#include "studio/builds.h"
#include "studio/own_tabs.h"
#include "studio/ready_made.h"
#include "studio/texts.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"
#include "widgets/code/code_editor.h"
#include "widgets/frame.h"
#include "widgets/panel.h"
#include "widgets/share_row.h"

namespace korvane::kvl {
namespace {

ImGuiID build_name_key() { return ImHashStr("korvane studio: build name"); }
ImGuiID forget_asked_key() { return ImHashStr("korvane studio: forget asked"); }
ImGuiID chosen_tab_key() { return ImHashStr("korvane studio: chosen tab"); }
ImGuiID share_key() { return ImHashStr("korvane studio: share"); }

void set_status(UserScreenTab& tab, std::string text, bool alarm = false) {
    tab.status = std::move(text);
    tab.status_alarm = alarm;
}

void load_current_build(UserScreenTab& tab) {
    tab.text = load_document();
    tab.kept_text = tab.text;
    recompile_tab(tab);
}

// --- ready-made lines ---

void ready_made_buttons(UserScreenTab& tab, std::span<const Saved> lines) {
    FlowRow row;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        row.next(widgets::button_width(lines[i].name), 6.0f);
        if (widgets::button(lines[i].name, false)) {
            widgets::insert_line_at_cursor(editor_ui_id(), tab.text, studio::ready_made_line(lines[i]));
            recompile_tab(tab);
        }
        ImGui::PopID();
    }
}

// A heading and its buttons; nothing for no lines.
void ready_made_group(UserScreenTab& tab, const char* heading, std::span<const Saved> lines) {
    if (lines.empty()) return;
    studio_heading(heading);
    ui::add_space(2.0f);
    ImGui::PushID(heading);
    ready_made_buttons(tab, lines);
    ImGui::PopID();
    ui::add_space(6.0f);
}

// --- the program's own tabs ---

void own_tab_box(UserScreenTab& tab, const std::string& chosen) {
    const studio::OwnTabTemplate* r = studio::own_tab_template(chosen);
    ui::label(r ? fmt::format("YOU ARE EDITING {}", chosen) : fmt::format("THIS TAKES {} AWAY", chosen),
              ui::coloured_style(14.0f, ui::look_alarm()));
    ui::add_space(4.0f);
    const std::string paragraph =
        r ? fmt::format("{}'s readings arrive in the editor below as they are drawn now. Take a line out and that "
                        "reading is gone from the tab; move one and it moves.\n\nWhat does not come with them: {}. That "
                        "is not written in this format and will not be drawn while your version stands there. Nor will "
                        "anything the program adds to this tab in a later release — it is yours from now on.\n\nNothing "
                        "is written until you press KEEP IT. BACK returns to the version you kept, and GIVE THEM ALL "
                        "BACK hands every tab back without losing your work.",
                        chosen, r->left_out)
          : fmt::format("There is nothing of {} to edit: what it draws — its tables, its findings, its files — cannot "
                        "be written in this format, so you would be starting from an empty panel and everything the "
                        "program drew there, including anything the engineer had to say, stops being drawn.\n\nNothing "
                        "is written until you press KEEP IT. BACK returns to the version you kept, and GIVE THEM ALL "
                        "BACK hands every tab back without losing your work.",
                        chosen);
    studio_line(paragraph, ui::look_warning());
    ui::add_space(8.0f);
    const char* take = r ? "EDIT IT" : "TAKE IT OVER";
    FlowRow row;
    row.next(widgets::button_width(take));
    const bool taken = widgets::button(take, false);
    row.next(widgets::button_width("LEAVE IT ALONE"), 8.0f);
    const bool left = widgets::button("LEAVE IT ALONE", false);
    if (taken) {
        tab.text += studio::own_tab_lines(chosen);
        own_window_flag() = true;
        recompile_tab(tab);
        set_status(tab, fmt::format("{} is yours. Nothing is kept until KEEP IT.", chosen));
    }
    if (taken || left) studio_memory().erase(chosen_tab_key());
}

// --- builds ---

struct ForgetAsk {
    bool asked = false;
    int frame = 0;
};

void new_build_row(UserScreenTab& tab, bool unkept, const std::optional<std::string>& chosen) {
    std::string& name = studio_memory().get<std::string>(build_name_key());
    ForgetAsk& ask = studio_memory().get<ForgetAsk>(forget_asked_key());
    const int frame = ImGui::GetFrameCount();
    // Asked in a frame the panel was not drawn in (the section closed): asked no more.
    if (ask.asked && ask.frame != frame - 1) ask.asked = false;

    FlowRow row;
    row.next(200.0f);
    ImGui::SetNextItemWidth(200.0f);
    ImGui::InputTextWithHint("##build name", "a name for a new build", &name);
    ui::publish_last_item("a name for a new build");
    const std::string trimmed(trim_unicode(name));
    row.next(widgets::button_width("MAKE ONE"), 6.0f);
    if (widgets::button("MAKE ONE", trimmed.empty() || unkept) && !trimmed.empty() && !unkept) {
        studio::MakeOutcome made = studio::make_build(trimmed, tab.kept_text);
        set_status(tab, std::move(made.status), made.made != studio::MadeBuild::Made);
        if (made.made == studio::MadeBuild::Made) name.clear();
    }
    bool pressed_forget = false;
    bool over_forget = false;
    if (chosen) {
        row.next(widgets::button_width("FORGET THIS BUILD"), 12.0f);
        pressed_forget = widgets::button("FORGET THIS BUILD", false);
        over_forget = ImGui::IsItemHovered();
    }
    const ImGuiIO& io = ImGui::GetIO();
    const bool anything_else = (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !over_forget) ||
                               io.InputQueueCharacters.Size > 0 || ImGui::IsKeyPressed(ImGuiKey_Enter) ||
                               ImGui::IsKeyPressed(ImGuiKey_Escape);
    if (pressed_forget && chosen) {
        if (ask.asked) {
            ask.asked = false;
            set_status(tab, studio::forget_build(*chosen));
            load_current_build(tab);
        } else {
            ask.asked = true;
        }
    } else if (anything_else) {
        ask.asked = false;
    }
    ask.frame = frame;
    if (ask.asked && chosen) {
        ui::add_space(4.0f);
        studio_line(fmt::format("Press FORGET THIS BUILD again and layouts/{}.kvl is deleted — anything else keeps it.",
                                build_file_slug(*chosen)),
                    ui::look_warning());
    }
}

}  // namespace

void ready_made_lines_panel(UserScreenTab& tab) {
    const studio::ReadyMade& lines = studio::ready_made_lines();
    if (lines.yours.empty() && lines.pack_lines.empty()) return;
    widgets::panel("READY-MADE LINES", [&] {
        note_text("Press one and it lands in your document. Give it a range to make it a bar, a ~ to make it a line "
                  "over the lap, or put it in a sentence.");
        ui::add_space(6.0f);
        if (lines.pack_present && lines.left_out != 0) {
            studio_line(fmt::format("{} of the pack's channels need a later release than this one.", lines.left_out),
                        ui::look_warning());
            ui::add_space(4.0f);
        }
        ready_made_group(tab, "YOURS", lines.yours);
        ready_made_group(tab, "FROM THE PACK", lines.pack_lines);
    });
}

void own_tabs_panel(UserScreenTab& tab) {
    widgets::panel("WRITE ONE OF THE PROGRAM'S OWN TABS", [&] {
        const std::string chosen = studio_memory().get<std::string>(chosen_tab_key());
        note_text("Your screen can stand where one of these was, so the tab you already press is the one you wrote. "
                  "Nothing is written until KEEP IT, and BACK undoes it.");
        ui::add_space(6.0f);
        std::vector<std::string> taken;
        for (const UserScreen& s : tab.document.statements.screens) {
            if (auto t = studio::stand_in_text(s)) taken.push_back(std::move(*t));
        }
        std::optional<std::string> picked;
        for (const BuiltinTab& screen : builtin_tabs()) {
            ImGui::PushID(screen.title.c_str());
            FlowRow row;
            row_caption(row, screen.title, 11.0f, ui::look_accent());
            std::vector<std::pair<std::string, std::string>> targets;
            if (screen.sub_tabs.empty()) targets.emplace_back(screen.title, "THE WHOLE TAB");
            for (const std::string& sub : screen.sub_tabs) targets.emplace_back(screen.title + " / " + sub, sub);
            for (const auto& [target, label] : targets) {
                const bool is_taken = std::find(taken.begin(), taken.end(), target) != taken.end();
                row.next(widgets::button_width(label), 6.0f);
                if (widgets::button(label, is_taken) && !is_taken) picked = target;
            }
            ImGui::PopID();
            ui::add_space(2.0f);
        }
        if (picked) studio_memory().get<std::string>(chosen_tab_key()) = *picked;
        if (!chosen.empty()) {
            ui::add_space(10.0f);
            widgets::detail::FrameScope frame(10.0f, 10.0f);
            own_tab_box(tab, chosen);
            frame.close();
            frame.paint(ui::Rgba8{0, 0, 0, 0}, ui::look_alarm(), 1.5f, ui::active_look().corner_radius);
        }
    });
}

void builds_panel(UserScreenTab& tab) {
    std::optional<std::optional<std::string>> switch_to;
    widgets::panel("BUILDS", [&] {
        note_text("The same program, arranged more than one way. Each build is its own document, and switching "
                  "between them changes nothing in either.");
        ui::add_space(6.0f);
        const bool unkept = tab.text != tab.kept_text;
        if (unkept) {
            studio_line("Press KEEP IT or BACK first — switching now would lose what you have typed.",
                        ui::look_warning());
            ui::add_space(6.0f);
        }
        const std::optional<std::string> chosen = current_build_name();
        FlowRow row;
        for (const std::optional<std::string>& entry : studio::build_list()) {
            const std::string caption = entry ? *entry : std::string("THE ONE YOU HAD");
            const bool is_chosen = entry == chosen;
            ImGui::PushID(entry ? entry->c_str() : "##default");
            row.next(widgets::choice_button_width(caption, is_chosen), 6.0f);
            if (widgets::choice_button(caption, is_chosen, !unkept)) switch_to = entry;
            ImGui::PopID();
        }
        ui::add_space(8.0f);
        new_build_row(tab, unkept, chosen);
    });
    if (!switch_to) return;
    studio::choose_build(*switch_to);
    load_current_build(tab);
    set_status(tab, studio::switched_status(*switch_to));
}

void send_panel(UserScreenTab& tab) {
    widgets::panel("GIVING IT AWAY, AND STARTING AGAIN", [&] {
        widgets::ShareState& share = studio_memory().get<widgets::ShareState>(share_key());
        share.kind = "screen";
        share.noun = "screen";
        share.document = tab.text;
        widgets::screen_share_panel(share);
        if (share.replacement && share.replacement->size() > max_document_bytes) {
            share.status = fmt::format("that screen is {} KiB, and a document can be at most {} KiB",
                                       (share.replacement->size() + 1023) / 1024, max_document_bytes / 1024);
            share.status_good = false;
            share.replacement.reset();
        }
        if (share.replacement) {
            tab.text = std::move(*share.replacement);
            share.replacement.reset();
            recompile_tab(tab);
            tab.status.reset();
        }
        ui::add_space(8.0f);
        FlowRow row;
        row_caption(row, "START FROM", 11.0f, ui::current_theme().text);
        for (const studio::StartFromExample& e : studio::start_from_examples()) {
            row.next(widgets::button_width(e.label), 6.0f);
            if (widgets::button(e.label, true)) {
                tab.text = std::string(e.document);
                recompile_tab(tab);
                set_status(tab, "Loaded. Nothing is kept until you press KEEP IT — BACK returns to the version you had.");
            }
        }
    });
}

}  // namespace korvane::kvl
