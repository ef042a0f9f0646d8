#include "screens/modules/module_figures.h"

#include <fmt/format.h>

#include <filesystem>

#include "base/version.h"
#include "modules/installed.h"
#include "modules/module_files.h"
#include "modules/module_list.h"
#include "ui/look.h"

namespace korvane {

namespace {

bool listed(const std::vector<std::string>& ids, std::string_view id) {
    for (const auto& i : ids) {
        if (i == id) return true;
    }
    return false;
}

bool installed_anyhow(const Installed& installed, std::string_view id) {
    return listed(installed.enabled, id) || listed(installed.downloaded, id);
}

// "A", "A and B", "A, B and C".
std::string names_joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

constexpr ui::Rgba8 k_grey = ui::rgb(130, 130, 130);

}  // namespace

ModuleState module_state(const Installed& installed, std::string_view id) {
    if (listed(installed.enabled, id)) return ModuleState::On;
    if (listed(installed.downloaded, id)) return ModuleState::Downloaded;
    return ModuleState::NotInstalled;
}

StateWord state_word(ModuleState state, bool needs_download, bool download_failed) {
    if (download_failed) return {"DOWNLOAD FAILED", ui::look_alarm()};
    switch (state) {
        case ModuleState::On: return {"ON", ui::look_good()};
        case ModuleState::Downloaded: return {"DOWNLOADED", ui::look_accent()};
        case ModuleState::NotInstalled: break;
    }
    return {needs_download ? "NOT DOWNLOADED" : "OFF", k_grey};
}

std::string_view cost_word(ModuleCost cost) {
    switch (cost) {
        case ModuleCost::Some: return "some cost";
        case ModuleCost::Heavy: return "heavy";
        case ModuleCost::Light: break;
    }
    return "light";
}

ui::Rgba8 cost_colour(ModuleCost cost) { return cost == ModuleCost::Heavy ? ui::look_warning() : ui::look_accent(); }

std::vector<const Module*> requirement_closure(const RequirementGraph& graph, std::string_view id) {
    std::vector<const Module*> closure;
    graph.collect(id, closure);
    return closure;
}

std::uint64_t download_kb(const RequirementGraph& graph, std::string_view id) {
    std::uint64_t kb = 0;
    for (const Module* m : requirement_closure(graph, id)) {
        if (const auto* f = std::get_if<Fetched>(&m->carried)) kb += f->kb;
    }
    return kb;
}

std::optional<std::string> requirements_line(const RequirementGraph& graph, const Module& module,
                                             const Installed& installed) {
    std::vector<std::string_view> names;
    for (const Module* m : requirement_closure(graph, module.id)) {
        if (m->id == module.id || installed_anyhow(installed, m->id)) continue;
        names.push_back(m->name);
    }
    if (names.empty()) return std::nullopt;
    return fmt::format("Needs {} — downloading this brings {} with it.", names_joined(names),
                       names.size() == 1 ? "it" : "them");
}

std::optional<std::string> dependents_line(const RequirementGraph& graph, const Module& module,
                                           const Installed& installed) {
    std::vector<std::string_view> names;
    for (const std::string& id : modules_needing(graph, module.id)) {
        if (!installed_anyhow(installed, id)) continue;
        if (const Module* m = graph.find(id)) names.push_back(m->name);
    }
    if (names.empty()) return std::nullopt;
    return fmt::format("{} {} on this and would go with it.", names_joined(names),
                       names.size() == 1 ? "depends" : "depend");
}

std::optional<std::string_view> cost_note(ModuleCost cost) {
    switch (cost) {
        case ModuleCost::Some: return "Costs a little while its screen is open — the window, never the game.";
        case ModuleCost::Heavy:
            return "Draws every frame while its screen is open, and will take frames from the game on anything but "
                   "a strong machine. Off, it costs nothing at all.";
        case ModuleCost::Light: break;
    }
    return std::nullopt;
}

bool needs_newer_program(std::string_view since) {
    return !since.empty() && parse_version(k_program_version) < parse_version(since);
}

std::string newer_program_line(std::string_view since) {
    return fmt::format("Needs Korvane {} — this is {}. Update the program and it will be here.", since,
                       k_program_version);
}

std::vector<ActionButton> action_buttons(ModuleState state, bool needs_download, std::uint64_t kb,
                                         bool download_failed) {
    if (download_failed) {
        std::vector<ActionButton> out{{ModuleAction::Download, fmt::format("DOWNLOAD AGAIN · {} KB", kb), false}};
        if (state == ModuleState::On) out.push_back({ModuleAction::TurnOff, "TURN OFF", true});
        if (state != ModuleState::NotInstalled) out.push_back({ModuleAction::Delete, "DELETE", true});
        return out;
    }
    switch (state) {
        case ModuleState::NotInstalled:
            if (needs_download) return {{ModuleAction::Download, fmt::format("DOWNLOAD · {} KB", kb), false}};
            return {{ModuleAction::TurnOn, "TURN ON", false}};
        case ModuleState::Downloaded:
            if (needs_download) {
                return {{ModuleAction::TurnOn, "TURN ON", false}, {ModuleAction::Delete, "DELETE", true}};
            }
            return {{ModuleAction::TurnOn, "TURN ON", false}};
        case ModuleState::On:
            if (needs_download) {
                return {{ModuleAction::TurnOff, "TURN OFF", true}, {ModuleAction::Delete, "DELETE", true}};
            }
            return {{ModuleAction::TurnOff, "TURN OFF", true}};
    }
    return {};
}

std::string fetching_line(std::string_view name) { return fmt::format("fetching {}…", name); }

std::string failure_line(std::string_view name, std::string_view failure) {
    return fmt::format("{} did not arrive: {}\nDOWNLOAD AGAIN tries once more.", name, failure);
}

std::string missing_pack_line(std::string_view name) {
    return fmt::format("{} is not on this computer: its download did not arrive.\nDOWNLOAD AGAIN fetches it.", name);
}

std::vector<std::string> packs_missing(std::span<const Module> list, const Installed& installed) {
    std::vector<std::string> out;
    for (const Module& m : list) {
        if (!is_fetched(m) || !installed_anyhow(installed, m.id)) continue;
        std::error_code error;
        if (!std::filesystem::exists(pack_path(m.id), error)) out.push_back(m.id);
    }
    return out;
}

std::string on_line(const std::optional<std::string>& tab) {
    // Module tabs are not in the row of the program's own: they wait in the menu at its end.
    return tab ? fmt::format("On. Its tab, {}, is in the FROM MODULES ▾ menu at the end of the tab bar.", *tab)
               : std::string("On.");
}

std::string docs_label(std::string_view docs) {
    constexpr std::string_view scheme = "https://";
    while (docs.starts_with(scheme)) docs.remove_prefix(scheme.size());
    while (docs.ends_with('/')) docs.remove_suffix(1);
    return fmt::format("{} ↗", docs);
}

std::string_view docs_note(const Module& module, ModuleState state) {
    if (state == ModuleState::NotInstalled) return "what it can do, before you turn it on";
    // Only the screen language's handbook is a reference of that kind.
    if (module.id == "kvl") return "every channel, every function, every action, every line of a screen";
    return "what it does and every setting it has";
}

std::string dates_line(const Module& module) {
    std::string line = fmt::format("v{} · {} · added {} · changed {}", module.version, module.author, module.created,
                                   module.updated);
    if (!module.needs.empty()) {
        line += '\n';
        line += module.needs;
    }
    return line;
}

std::string shelf_count_line(std::span<const Module> list, const Installed& installed) {
    std::size_t on = 0;
    std::size_t offered = 0;
    for (const Module& m : list) {
        // One this version cannot run is on the shelf but not on offer.
        if (needs_newer_program(m.since)) continue;
        ++offered;
        if (listed(installed.enabled, m.id)) ++on;
    }
    return fmt::format("{} on, of {}. Off, a module costs nothing at all — not the memory and not the frames.", on,
                       offered);
}

bool shows_filter_row(std::size_t modules) { return modules > 8; }

std::string_view category_heading(ModuleCategory category) {
    switch (category) {
        case ModuleCategory::Visuals: return "VISUALS";
        case ModuleCategory::Customisation: return "CUSTOMISATION";
        case ModuleCategory::Analysis: break;
    }
    return "ANALYSIS";
}

}  // namespace korvane
