#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "base/clock.h"
#include "kvl/slots.h"
#include "modules/module_list.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/prepare.h"
#include "screens/kvl/studio.h"
#include "screens/kvl/studio_memory.h"
#include "screens/kvl/user_screens.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/readouts.h"

namespace korvane::kvl {
namespace {

constexpr float narrow_below = 850.0f;
constexpr float section_column_width = 300.0f;
constexpr float side_by_side_from = 820.0f;

// The studio tab on view, so the one made by a rebuild can take over its unkept text.
struct LiveStudio {
    const UserScreenTab* tab = nullptr;
    const std::filesystem::path* path = nullptr;
};
LiveStudio& live_studio() {
    thread_local LiveStudio live;
    return live;
}

void studio_section(const char* title, bool open_at_first, const std::function<void()>& body) {
    const ImGuiID key = ImHashStr(title);
    bool& open = studio_memory().get<bool>(key, open_at_first);
    ImGui::PushStyleColor(ImGuiCol_Text, ui::to_imgui(ui::look_accent()));
    {
        ui::StockFont font(11.0f);
        ImGui::SetNextItemOpen(open, ImGuiCond_Always);
        open = ImGui::CollapsingHeader(title);
    }
    ImGui::PopStyleColor();
    ui::publish_last_item(title);
    if (!open) return;
    ImGui::PushID(title);
    body();
    ImGui::PopID();
}

void studio_sections(UserScreenTab& tab) {
    studio_section("LINES YOU CAN PUT IN", true, [&] { ready_made_lines_panel(tab); });
    studio_section("THE PROGRAM'S OWN TABS", false, [&] { own_tabs_panel(tab); });
    studio_section("BUILDS", false, [&] { builds_panel(tab); });
    studio_section("SEND IT TO SOMEBODY", false, [&] { send_panel(tab); });
}

void studio_columns(UserScreenTab& tab, const Sample* sample) {
    const float height = ImGui::GetContentRegionAvail().y;
    if (ImGui::BeginChild("##studio sections", ImVec2(section_column_width, height), false)) studio_sections(tab);
    ImGui::EndChild();
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemSpacing.x + 12.0f);
    const ImVec2 rest = ImGui::GetContentRegionAvail();
    if (ImGui::BeginChild("##studio work", rest, false)) {
        const float width = ImGui::GetContentRegionAvail().x;
        if (width >= side_by_side_from) {
            const float spacing = ImGui::GetStyle().ItemSpacing.x;
            const float column = (width - spacing) / 2.0f;
            const float tall = ImGui::GetContentRegionAvail().y;
            if (ImGui::BeginChild("##studio document", ImVec2(column, tall), false)) document_panel(tab);
            ImGui::EndChild();
            ImGui::SameLine(0.0f, spacing);
            if (ImGui::BeginChild("##studio preview", ImVec2(column, tall), false)) what_it_draws(tab, sample, true);
            ImGui::EndChild();
        } else {
            document_panel(tab);
            ui::add_space(10.0f);
            what_it_draws(tab, sample);
        }
    }
    ImGui::EndChild();
}

// The preview in a window of its own. ImGui 1.86 has no second native window, so it is a
// window inside the main one, with the main window's name for a title.
void own_window(UserScreenTab& tab, const Sample* sample) {
    const std::vector<ScreenChoice> choices = screen_choices(tab);
    std::size_t& chosen = chosen_preview_screen();
    if (chosen >= choices.size()) chosen = 0;
    const std::string title = choices.empty() ? std::string("Korvane###korvane studio apart")
                                              : fmt::format("Korvane — {}###korvane studio apart", choices[chosen].name);
    // At first against the right edge of the screen's own area, under the tab bar and the LAN
    // button, so the tabs, the document and BRING IT BACK stay in sight.
    const ImVec2 area = ImGui::GetWindowPos();
    const ImVec2 area_size = ImGui::GetWindowSize();
    const ImVec2 size(std::clamp(area_size.x - 20.0f, 420.0f, 1000.0f), std::clamp(area_size.y - 20.0f, 320.0f, 740.0f));
    ImGui::SetNextWindowPos(ImVec2(std::max(area.x, area.x + area_size.x - size.x - 10.0f), area.y + 10.0f),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(size, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints(ImVec2(420.0f, 320.0f), ImVec2(FLT_MAX, FLT_MAX));
    bool open = true;
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        if (auto pressed = screen_chooser(choices, chosen)) chosen = *pressed;
        ui::add_space(6.0f);
        if (ImGui::BeginChild("apart", ImVec2(0.0f, 0.0f), false)) {
            if (!choices.empty()) draw_screen(tab, choices[chosen].index, sample, studio_slot_store());
        }
        ImGui::EndChild();
    }
    ImGui::End();
    if (!open) own_window_flag() = false;
}

}  // namespace

void recompile_tab(UserScreenTab& tab) {
    tab.document = compile_document(tab.text);
    tab.prepared = false;
    tab.prepared_at.reset();
}

void own_window_button() {
    if (widgets::button("IN ITS OWN WINDOW", false)) own_window_flag() = true;
}

void studio_screen_ui(UserScreenTab& tab, LiveState& live) {
    if (const Module* m = find_module(init_module_list(), "kvl")) {
        widgets::show_tinted_card([&] { module_screen_banner(*m); });
    }
    const std::optional<Sample> prepared = prepare_screen(tab, live);
    const Sample* sample = prepared ? &*prepared : nullptr;
    store_slots(studio_slot_store(), tab.document.statements.slots);
    update_slots(tab.document, sample, studio_slot_store());

    if (own_window_flag()) own_window(tab, sample);
    if (own_window_flag()) {
        own_window_notice();
        ui::add_space(6.0f);
        document_panel(tab);
        return;
    }
    if (ImGui::GetContentRegionAvail().x < narrow_below) {
        document_panel(tab);
        ui::add_space(10.0f);
        what_it_draws(tab, sample);
        ui::add_space(10.0f);
        studio_sections(tab);
        return;
    }
    studio_columns(tab, sample);
}

StudioScreen::StudioScreen()
    : tab_(compile_saved_screen(0)), path_(document_path()), draft_(studio::read_draft(path_)) {
    tab_.name = "STUDIO";
    tab_.stands_in_for.reset();
    LiveStudio& live = live_studio();
    if (live.tab != nullptr) {
        if (live.tab->text != live.tab->kept_text && *live.path == path_) {
            tab_.text = live.tab->text;
            recompile_tab(tab_);
        }
        tab_.status = live.tab->status;
        tab_.status_alarm = live.tab->status_alarm;
    } else if (auto draft = studio::read_draft(path_); draft && *draft != tab_.kept_text) {
        tab_.text = std::move(*draft);
        recompile_tab(tab_);
        tab_.status = "Your unkept edits from last time are back. KEEP IT keeps them; BACK returns to the version "
                      "you kept.";
        tab_.status_alarm = false;
    }
    live = {&tab_, &path_};
}

StudioScreen::~StudioScreen() {
    draft_.flush(path_, tab_.text, tab_.kept_text);
    if (live_studio().tab == &tab_) live_studio() = {};
}

void StudioScreen::closing() { draft_.flush(path_, tab_.text, tab_.kept_text); }

void StudioScreen::ui(LiveState& live) {
    studio_screen_ui(tab_, live);
    draft_.step(path_, tab_.text, tab_.kept_text, steady_clock().now());
}

}  // namespace korvane::kvl
