#pragma once

// What the MODULES screen shows of a module, worked out without drawing: its state against
// the screen's two lists, the words and lines of its detail, its buttons and the shelf's
// count line.
//
//   const ModuleState s = module_state(installed, module.id);
//   for (const ActionButton& b : action_buttons(s, needs_download, kb)) ...

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/installed.h"
#include "modules/module_records.h"
#include "ui/colour.h"

namespace korvane {

enum class ModuleState { NotInstalled, Downloaded, On };

ModuleState module_state(const Installed& installed, std::string_view id);

// The first row's word and colour.
struct StateWord {
    std::string_view text;
    ui::Rgba8 colour;
};
// A failed download of the closure reads as failed whatever the lists say.
StateWord state_word(ModuleState state, bool needs_download, bool download_failed = false);

// "light", "some cost", "heavy".
std::string_view cost_word(ModuleCost cost);
ui::Rgba8 cost_colour(ModuleCost cost);

// The module and everything it needs, each once, requirements first.
std::vector<const Module*> requirement_closure(const RequirementGraph& graph, std::string_view id);

// KB over the closure's modules carried as Fetched, downloaded or not.
std::uint64_t download_kb(const RequirementGraph& graph, std::string_view id);

// "Needs A and B — downloading this brings them with it.", for what the closure holds beyond
// the module that is neither on nor downloaded.
std::optional<std::string> requirements_line(const RequirementGraph& graph, const Module& module,
                                             const Installed& installed);

// "A, B and C depend on this and would go with it.", for the installed modules needing it.
std::optional<std::string> dependents_line(const RequirementGraph& graph, const Module& module,
                                           const Installed& installed);

// "Costs a little…" for Some, "Draws every frame…" for Heavy, none for Light.
std::optional<std::string_view> cost_note(ModuleCost cost);

// A `since` newer than this program's version.
bool needs_newer_program(std::string_view since);
std::string newer_program_line(std::string_view since);

enum class ModuleAction { Download, TurnOn, TurnOff, Delete };
struct ActionButton {
    ModuleAction action;
    std::string caption;
    bool secondary = false;
};
// After a failed download the first button fetches again.
std::vector<ActionButton> action_buttons(ModuleState state, bool needs_download, std::uint64_t kb,
                                         bool download_failed = false);

// "fetching NAME…" while its fetch runs; the failure and what happens next when it failed.
std::string fetching_line(std::string_view name);
std::string failure_line(std::string_view name, std::string_view failure);
// For a module kept as downloaded or on whose pack is not on disk (a download failed in an
// earlier run).
std::string missing_pack_line(std::string_view name);

// The Fetched modules of the lists whose pack file is missing; read when the screen is made.
std::vector<std::string> packs_missing(std::span<const Module> list, const Installed& installed);

// "On. Its tab is LOOK, up there." or "On.".
std::string on_line(const std::optional<std::string>& tab);

// The docs address without its leading "https://"s and trailing "/"s, and " ↗".
std::string docs_label(std::string_view docs);
std::string_view docs_note(const Module& module, ModuleState state);

// "v1.0 · author · added … · changed …", and the `needs` text on a line of its own.
std::string dates_line(const Module& module);

// "N on, of M. Off, a module costs nothing at all — …" over the whole list.
std::string shelf_count_line(std::span<const Module> list, const Installed& installed);

// The filter row appears from nine modules on.
bool shows_filter_row(std::size_t modules);
inline constexpr std::uint8_t k_filter_all = 255;

std::string_view category_heading(ModuleCategory category);

}  // namespace korvane
