#include "screens/modules/module_detail.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "modules/generation.h"
#include "modules/installed.h"
#include "modules/module_list.h"
#include "modules/packs.h"
#include "screens/modules/module_tabs.h"
#include "screens/modules/modules_screen.h"
#include "screens/modules/setting_rows.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/link.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

std::optional<std::string> work_out_added_tab(std::span<const Module> list, std::string_view id) {
    const Module* module = find_module(list, id);
    if (module == nullptr) return std::nullopt;
    Installed with_requirements;
    for (const std::string& r : module->requires_ids) turn_module_on(list, with_requirements, r);
    std::vector<std::string> noted;
    for (const auto& screen : module_screen_objects(with_requirements)) noted.push_back(screen->title());
    Installed with_module;
    turn_module_on(list, with_module, id);
    for (const auto& screen : module_screen_objects(with_module)) {
        std::string title = screen->title();
        if (std::ranges::find(noted, title) == noted.end()) return title;
    }
    return std::nullopt;
}

std::string without_back_quotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '`') out += c;
    }
    return out;
}

void act(ModuleAction action, const Module& module, ModulesScreen& screen) {
    switch (action) {
        case ModuleAction::Download: {
            const auto closure = requirement_closure(screen.graph, module.id);
            for (const Module* m : closure) push_unique_id(screen.installed.downloaded, m->id);
            write_installed(screen.installed);
            for (const Module* m : closure) {
                if (!is_fetched(*m)) continue;
                set_module_status(m->id, StatusChange::Fetching);
                screen.start_download(m->id);
            }
            break;
        }
        case ModuleAction::TurnOn:
            turn_module_on(screen.list, screen.installed, module.id);
            write_installed(screen.installed);
            break;
        case ModuleAction::TurnOff: turn_module_off(screen.list, screen.installed, module.id); break;
        case ModuleAction::Delete: delete_module(screen.list, screen.installed, module.id); break;
    }
}

bool pack_missing(const ModulesScreen& screen, std::string_view id) {
    return std::ranges::find(screen.missing_packs, id) != screen.missing_packs.end();
}

void download_lines(const Module& module, const ModulesScreen& screen) {
    for (const Module* m : requirement_closure(screen.graph, module.id)) {
        const auto status = module_status_text(m->id);
        if (!status) {
            if (!pack_missing(screen, m->id)) continue;
            ui::add_space(6.0f);
            ui::label(missing_pack_line(m->name), ui::coloured_style(11.0f, ui::look_alarm()));
            continue;
        }
        ui::add_space(6.0f);
        if (!*status) {
            ui::label(fetching_line(m->name), ui::coloured_style(11.0f, ui::look_accent()));
        } else {
            ui::label(failure_line(m->name, **status), ui::coloured_style(11.0f, ui::look_alarm()));
        }
    }
}

}  // namespace

bool closure_download_failed(const Module& module, const ModulesScreen& screen) {
    for (const Module* m : requirement_closure(screen.graph, module.id)) {
        if (!is_fetched(*m)) continue;
        const auto status = module_status_text(m->id);
        if (status ? status->has_value() : pack_missing(screen, m->id)) return true;
    }
    return false;
}

std::optional<std::string> tab_added_by_module(std::span<const Module> list, std::string_view id) {
    // Building tab objects reads look.json and compiles the user's document: once per module
    // and counter value, since every change that could alter the answer raises the counter.
    struct Key {
        const Module* list;
        std::string id;
        auto operator<=>(const Key&) const = default;
    };
    static std::map<Key, std::pair<std::uint64_t, std::optional<std::string>>> cache;
    const std::uint64_t generation = module_generation.load();
    auto [it, fresh] = cache.try_emplace(Key{list.data(), std::string(id)});
    if (fresh || it->second.first != generation) it->second = {generation, work_out_added_tab(list, id)};
    return it->second.second;
}

bool text_button(std::string_view text, bool secondary) {
    const ImVec2 size(8.2f * static_cast<float>(text.size()) + 28.0f, 32.0f);
    const widgets::PressArea area = widgets::press_area(text, size);
    if (!area.drawn) return false;
    const ImVec2 pos = area.min;
    const float h = ui::animate_bool(area.id, area.hovered, ui::hover_time());
    const ui::Rgba8 accent = ui::look_accent();
    const ui::Rgba8 base = secondary ? widgets::standard_button_look(true).fill : accent;
    ui::Painter p;
    const ui::Rect r{area.min, area.max};
    const ui::Rgba8 fill = ui::mix_colour(base, ui::white, 0.28f * h);
    p.fill_rect(r, fill);
    p.stroke_rect_inside(r, accent, 1.0f);
    const ui::Rgba8 colour = secondary && h < 0.5f ? accent : ui::ink_on(secondary ? ui::mix_colour(accent, ui::white, 0.28f * h) : fill);
    const ImVec2 ts = ui::text_size(text, {13.0f, {}, ui::Face::Mono});
    p.text(ui::Face::Mono, 13.0f, ImVec2(pos.x + (size.x - ts.x) * 0.5f, pos.y + (size.y - ts.y) * 0.5f), colour, text);
    return area.pressed;
}

void module_status_row(const Module& module, ModuleState state, bool needs_download, bool download_failed) {
    const StateWord word = state_word(state, needs_download, download_failed);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ui::Painter().circle(ImVec2(at.x + 4.0f, at.y + 8.0f), 3.5f, word.colour);
    ImGui::Dummy(ImVec2(12.0f, 1.0f));
    ImGui::SameLine(0.0f, 0.0f);
    ui::FlowRow row;
    row.item(ui::text_size(word.text, ui::coloured_style(11.0f, word.colour)).x);
    ui::label(word.text, ui::coloured_style(11.0f, word.colour), ui::Wrap::No);
    if (const auto* fetched = std::get_if<Fetched>(&module.carried)) {
        row.space(10.0f);
        const std::string kb = fmt::format("{} KB", fetched->kb);
        row.item(ui::text_size(kb, ui::normal_style(11.0f)).x);
        ui::label(kb, ui::normal_style(11.0f), ui::Wrap::No);
    }
    if (module.cost != ModuleCost::Light) {
        const std::string cost = widgets::upper_case(cost_word(module.cost));
        const ui::TextStyle style = ui::coloured_style(11.0f, cost_colour(module.cost));
        row.space(10.0f);
        row.item(ui::text_size(cost, style).x);
        ui::label(cost, style, ui::Wrap::No);
    }
}

void added_tab_row(std::string_view title) {
    const ui::TextStyle caption = ui::normal_style(11.0f);
    const ui::TextStyle tab = ui::coloured_style(14.0f, ui::look_accent());
    const ImVec2 ts = ui::text_size(title, tab);
    const ImVec2 size(ts.x + 16.0f, ts.y + 12.0f);
    const float top = ImGui::GetCursorPosY();
    ImGui::SetCursorPosY(top + (size.y - ui::text_size("ADDS THE TAB", caption).y) * 0.5f);
    ui::label("ADDS THE TAB", caption, ui::Wrap::No);
    ImGui::SameLine(0.0f, 6.0f);
    ImGui::SetCursorPosY(top);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ui::paint_text(ImVec2(at.x + 8.0f, at.y + 3.0f), title, tab);
    ui::Painter().line(ImVec2(at.x + 8.0f, at.y + size.y - 3.0f), ImVec2(at.x + size.x - 8.0f, at.y + size.y - 3.0f),
                       ui::look_accent(), 2.0f);
}

void module_action_buttons(ModuleState state, bool needs_download, bool download_failed, const Module& module,
                           ModulesScreen& screen) {
    ui::FlowRow row;
    const std::uint64_t kb = download_kb(screen.graph, module.id);
    for (const ActionButton& b : action_buttons(state, needs_download, kb, download_failed)) {
        row.space(8.0f);
        row.item(8.2f * static_cast<float>(b.caption.size()) + 28.0f);
        if (text_button(b.caption, b.secondary)) act(b.action, module, screen);
    }
}

void module_detail_panel(const Module& module, ModuleState state, ModulesScreen& screen) {
    const bool needs_download = first_fetched_requirement(screen.graph, module.id);
    const bool download_failed = closure_download_failed(module, screen);
    module_status_row(module, state, needs_download, download_failed);
    ui::add_space(10.0f);
    ui::label(module.summary, ui::coloured_style(14.0f, ui::look_accent()));
    const std::optional<std::string> tab = tab_added_by_module(screen.list, module.id);
    if (tab) {
        ui::add_space(10.0f);
        added_tab_row(*tab);
    }
    ui::add_space(10.0f);
    ui::label(without_back_quotes(module.about), ui::normal_style(11.0f));
    if (auto needs = requirements_line(screen.graph, module, screen.installed)) {
        ui::add_space(10.0f);
        ui::label(*needs, ui::coloured_style(11.0f, ui::look_accent()));
    }
    if (auto note = cost_note(module.cost)) {
        ui::add_space(10.0f);
        ui::label(*note, ui::coloured_style(11.0f, cost_colour(module.cost)));
    }
    if (module.id == "callout") callout_settings_section();
    if (module.id == "motion" && ui::motion_state().on) motion_settings_group();
    ui::add_space(14.0f);

    if (needs_newer_program(module.since)) {
        ui::label(newer_program_line(module.since), ui::coloured_style(11.0f, ui::look_warning()));
    } else {
        module_action_buttons(state, needs_download, download_failed, module, screen);
        download_lines(module, screen);
        if (state != ModuleState::NotInstalled) {
            if (auto line = dependents_line(screen.graph, module, screen.installed)) {
                ui::add_space(6.0f);
                ui::label(*line, ui::coloured_style(11.0f, ui::look_warning()));
            }
        }
        if (state == ModuleState::On) {
            ui::add_space(6.0f);
            ui::label(on_line(tab), ui::coloured_style(11.0f, ui::look_good()));
        }
    }

    if (!module.docs.empty()) {
        ui::add_space(8.0f);
        if (widgets::text_link(docs_label(module.docs), ui::coloured_style(11.0f, ui::emphasis_colour()))) {
            screen.open_link(module.docs);
        }
        ui::label(docs_note(module, state), ui::normal_style(11.0f));
    }
    ui::add_space(12.0f);
    ui::label(dates_line(module), ui::normal_style(11.0f));
}

}  // namespace korvane
