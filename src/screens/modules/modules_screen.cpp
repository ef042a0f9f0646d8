#include "screens/modules/modules_screen.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <map>

#include <fmt/format.h>

#include "kvl/document.h"
#include "kvl/document_files.h"
#include "modules/generation.h"
#include "modules/installed.h"
#include "modules/module_list.h"
#include "modules/packs.h"
#include "platform/open_link.h"
#include "screens/dashboard/columns.h"
#include "screens/modules/module_detail.h"
#include "screens/modules/module_figures.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/flow_row.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

constexpr std::array<ModuleCategory, 3> k_categories{ModuleCategory::Analysis, ModuleCategory::Visuals,
                                                     ModuleCategory::Customisation};

// What the panel about the user's document shows, from its statement pass.
struct UserModuleFacts {
    std::optional<std::string> module_name;
    std::optional<std::string> about;
    std::vector<std::string> tabs;
    std::size_t lines_not_read = 0;
};

// The document is read and passed through the statements once per counter value: keeping
// or choosing a build in STUDIO raises the counter, so nothing goes stale.
const UserModuleFacts& user_module_facts() {
    static std::optional<std::uint64_t> read_at;
    static UserModuleFacts facts;
    const std::uint64_t generation = module_generation.load();
    if (read_at != generation) {
        const kvl::DocumentStatements statements = kvl::read_statements(kvl::load_document());
        facts = {statements.module_name, statements.about, {}, statements.lines_not_read.size()};
        for (std::size_t i : kvl::tab_owning_screens(statements)) facts.tabs.push_back(statements.screens[i].name);
        read_at = generation;
    }
    return facts;
}

void user_module_panel(const UserModuleFacts& facts) {
    ui::label("YOURS · written in KVL, on this machine", ui::coloured_style(11.0f, ui::look_good()));
    if (facts.about) {
        ui::add_space(4.0f);
        ui::label(*facts.about, ui::normal_style(11.0f));
    }
    ui::add_space(6.0f);
    if (facts.tabs.empty()) {
        ui::label("It adds no tab yet — write `screen SOMETHING` in STUDIO → SCREENS and it will.",
                  ui::normal_style(11.0f));
    } else {
        std::string names;
        for (const auto& t : facts.tabs) {
            if (!names.empty()) names += ", ";
            names += t;
        }
        ui::label(fmt::format("It adds: {}", names), ui::normal_style(11.0f));
    }
    if (facts.lines_not_read > 0) {
        ui::add_space(4.0f);
        ui::label(fmt::format("{} line(s) of it do not read. STUDIO → SCREENS says which.", facts.lines_not_read),
                  ui::coloured_style(11.0f, ui::look_warning()));
    }
}

float row_hover_time() {
    const ui::MotionState& m = ui::motion_state();
    if (!m.on) return 0.12f;
    const float pace = m.pace > 0.0f ? m.pace : 1.0f;
    const float bracket = m.strength > 0.0f ? 0.1f * m.strength + 0.12f : 0.22f;
    return pace * bracket;
}

// One shelf row; answers whether it was clicked.
bool shelf_row(const Module& module, ModuleState state, bool shown) {
    const std::string_view cost = cost_word(module.cost);
    const float cost_w = ui::text_size(cost, {11.0f, {}, ui::Face::Sans}).x;
    const float avail = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float wrap = std::max(avail - 48.0f - cost_w, 60.0f);
    const ui::Rgba8 accent = ui::look_accent();
    const ui::Theme theme = ui::current_theme();
    const ui::TextStyle name_style{13.0f, shown ? accent : theme.text, ui::Face::Sans};
    const ImVec2 name_size = ui::text_size(module.name, name_style, wrap);
    // Under the name, what the module is and does: its summary line.
    const ui::TextStyle summary_style{10.5f, theme.weak_text, ui::Face::Sans};
    const float summary_wrap = std::max(avail - 38.0f, 60.0f);
    const ImVec2 summary_size =
        module.summary.empty() ? ImVec2(0.0f, 0.0f) : ui::text_size(module.summary, summary_style, summary_wrap);
    const float summary_gap = module.summary.empty() ? 0.0f : 3.0f;
    const float text_h = name_size.y + summary_gap + summary_size.y;

    const ImVec2 size(avail, std::max(text_h + 14.0f, 34.0f));
    const widgets::PressArea area = widgets::press_area(module.name, size);
    if (!area.drawn) return false;
    const ImVec2 pos = area.min;
    const float h = ui::animate_bool(area.id, area.hovered, row_hover_time());

    ui::Painter p;
    const ui::Rect r{area.min, area.max};
    if (shown) {
        p.fill_rect(r, ui::faded(accent, 0.16f));
        p.line(ImVec2(pos.x + 1.0f, pos.y), ImVec2(pos.x + 1.0f, area.max.y), accent, 2.0f);
    } else if (h > 0.0f) {
        p.fill_rect(r, ui::faded(accent, 0.07f * h));
    }
    const float name_top = pos.y + (size.y - text_h) * 0.5f;
    const ImVec2 dot(pos.x + 14.0f, name_top + name_size.y * 0.5f);
    switch (state) {
        case ModuleState::On: p.circle(dot, 4.0f, ui::look_good()); break;
        case ModuleState::Downloaded: p.circle(dot, 4.0f, accent, 1.5f); break;
        case ModuleState::NotInstalled: p.circle(dot, 4.0f, ui::faded(theme.text, 0.5f), 1.0f); break;
    }
    p.text(ui::Face::Sans, 13.0f, ImVec2(pos.x + 28.0f, name_top), name_style.colour, module.name, wrap);
    if (!module.summary.empty()) {
        p.text(summary_style.face, summary_style.size, ImVec2(pos.x + 28.0f, name_top + name_size.y + summary_gap),
               summary_style.colour, module.summary, summary_wrap);
    }
    if (module.cost != ModuleCost::Light) {
        const ImVec2 cs = ui::text_size(cost, {9.5f, {}, ui::Face::Sans});
        p.text(ui::Face::Sans, 9.5f, ImVec2(area.max.x - 10.0f - cs.x, name_top + (name_size.y - cs.y) * 0.5f),
               ui::faded(cost_colour(module.cost), 0.8f), cost);
    }
    return area.pressed;
}

void open_in_browser(std::string_view url) { (void)platform::open_link(url); }

void start_program_download(const std::string& id) { start_module_download(id); }

}  // namespace

std::optional<std::string>& remembered_module_choice() {
    static std::optional<std::string> choice;
    return choice;
}

ModulesScreen::ModulesScreen(Installed installed_lists, std::string chosen_id,
                             std::optional<std::span<const Module>> modules,
                             DownloadStarter starter, LinkOpener opener)
    : installed(std::move(installed_lists)),
      chosen(std::move(chosen_id)),
      list(modules ? *modules : init_module_list()),
      graph(list),
      missing_packs(packs_missing(list, installed)),
      start_download(starter ? std::move(starter) : DownloadStarter(start_program_download)),
      open_link(opener ? std::move(opener) : LinkOpener(open_in_browser)) {}

void ModulesScreen::ui(LiveState&) { modules_screen_ui(*this); }

std::unique_ptr<ModulesScreen> make_modules_screen() {
    const std::span<const Module> list = init_module_list();
    std::string chosen = list.empty() ? std::string() : list.front().id;
    if (const auto& remembered = remembered_module_choice()) chosen = *remembered;
    return std::make_unique<ModulesScreen>(read_installed(), std::move(chosen), list);
}

const Module* shown_module(std::span<const Module> list, std::string_view chosen) {
    if (const Module* m = find_module(list, chosen)) return m;
    return list.empty() ? nullptr : &list.front();
}

bool filter_tab_button(std::string_view text, bool selected) {
    const ImVec2 size(7.0f * static_cast<float>(text.size()) + 16.0f, 22.0f);
    const widgets::PressArea area = widgets::press_area(text, size);
    if (!area.drawn) return false;
    const ImVec2 pos = area.min;
    const ui::Theme theme = ui::current_theme();
    ui::Painter p;
    const ui::Rect r{area.min, area.max};
    if (selected) {
        p.fill_rect(r, ui::look_accent());
    } else {
        p.stroke_rect_inside(r, ui::faded(theme.text, 0.5f), 1.0f);
    }
    const ImVec2 ts = ui::text_size(text, {10.0f, {}, ui::Face::Sans});
    p.text(ui::Face::Sans, 10.0f, ImVec2(pos.x + (size.x - ts.x) * 0.5f, pos.y + (size.y - ts.y) * 0.5f),
           selected ? ui::ink_on(ui::look_accent()) : theme.text, text);
    return area.pressed;
}

void module_shelf_panel(std::span<const Module> list, ModulesScreen& screen) {
    if (shows_filter_row(list.size())) {
        constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> filters{
            {{"ALL", k_filter_all}, {"ANALYSIS", 0}, {"VISUALS", 1}, {"CUSTOM", 2}}};
        ui::FlowRow row;
        for (const auto& [text, value] : filters) {
            row.item(7.0f * static_cast<float>(text.size()) + 16.0f);
            if (filter_tab_button(text, screen.filter == value)) screen.filter = value;
        }
        ui::add_space(8.0f);
    }
    const Module* shown = shown_module(list, screen.chosen);
    // The shelf highlights the chosen module only; a remembered one that left the list
    // leaves the detail on the first module and no row lit.
    const bool chosen_listed = find_module(list, screen.chosen) != nullptr;
    bool drew_row = false;
    for (std::size_t c = 0; c < k_categories.size(); ++c) {
        const ModuleCategory category = k_categories[c];
        if (screen.filter != k_filter_all && screen.filter != c) continue;
        if (std::ranges::none_of(list, [&](const Module& m) { return m.category == category; })) continue;
        ui::add_space(4.0f);
        ui::label(category_heading(category), ui::coloured_style(11.0f, ui::look_accent()));
        ui::add_space(2.0f);
        for (const Module& m : list) {
            if (m.category != category) continue;
            drew_row = true;
            if (shelf_row(m, module_state(screen.installed, m.id), chosen_listed && &m == shown)) {
                screen.chosen = m.id;
                remembered_module_choice() = m.id;
            }
        }
    }
    if (!drew_row) ui::label("Nothing on this shelf yet.", ui::normal_style(11.0f));
    ui::add_space(10.0f);
    ui::label(shelf_count_line(list, screen.installed), ui::normal_style(11.0f));
}

void modules_screen_ui(ModulesScreen& screen) {
    const std::span<const Module> list = screen.list;
    for (const Module& m : list) {
        const auto status = module_status_text(m.id);
        if (status && !*status) {
            ui::request_repaint_after(0.2);
            break;
        }
    }
    sized_columns({260.0f, 0.0f}, 12.0f,
                  {[&] { widgets::panel("MODULES", [&] { module_shelf_panel(list, screen); }); },
                   [&] {
                       const Module* shown = shown_module(list, screen.chosen);
                       if (shown == nullptr) return;
                       widgets::panel(widgets::upper_case(shown->name), [&] {
                           module_detail_panel(*shown, module_state(screen.installed, shown->id), screen);
                       });
                       if (!module_enabled(screen.installed, "kvl")) return;
                       const UserModuleFacts& facts = user_module_facts();
                       if (!facts.module_name) return;
                       ui::add_space(10.0f);
                       widgets::panel(widgets::upper_case(*facts.module_name), [&] { user_module_panel(facts); });
                   }});
}

}  // namespace korvane
