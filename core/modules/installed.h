#pragma once

// The user's module state in modules.json, the requirement walks between modules, the three
// module actions and the counter that tells everyone the modules changed.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"

#include "modules/generation.h"
#include "modules/module_records.h"

namespace korvane {

// modules.json, or two empty lists when it is missing or damaged.
Installed read_installed();
// Raises the counter, then writes modules.json; failures are not reported.
void write_installed(const Installed& installed);

bool module_enabled(const Installed& installed, std::string_view id);

// Who needs whom in a module list, worked out once: a walk from it costs what it finds, not
// the list's size, however the requirements chain. Only valid while the list is.
class RequirementGraph {
public:
    RequirementGraph(std::span<const Module> list);  // NOLINT: a list stands for its graph
    RequirementGraph(const std::vector<Module>& list) : RequirementGraph(std::span<const Module>(list)) {}

    std::span<const Module> list() const { return list_; }
    // The first entry with the id, or null.
    const Module* find(std::string_view id) const;
    // As collect_with_requirements.
    void collect(std::string_view id, std::vector<const Module*>& closure) const;
    // As modules_needing.
    std::vector<std::string> needing(std::string_view id) const;

private:
    std::span<const Module> list_;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> first_;
    std::vector<std::vector<std::size_t>> requires_;   // per first entry, in the list's order
    std::vector<std::vector<std::size_t>> needed_by_;  // per first entry
    std::vector<std::vector<std::size_t>> entries_;    // per first entry, every entry of its id
};

// Appends the module and everything it needs, requirements first (depth first in their
// order), each entry once. Unknown ids add nothing; a requirement cycle is walked once.
void collect_with_requirements(std::span<const Module> list, std::string_view id,
                               std::vector<const Module*>& closure);

// Whether getting the module needs a download: its closure holds a Fetched module.
bool first_fetched_requirement(const RequirementGraph& graph, std::string_view id);

// The ids of the modules, in list order, that need the module (not the module itself).
std::vector<std::string> modules_needing(const RequirementGraph& graph, std::string_view id);

void push_unique_id(std::vector<std::string>& ids, std::string_view id);

// Turns the module and everything it needs on (and downloaded); the caller writes the record.
void turn_module_on(std::span<const Module> list, Installed& installed, std::string_view id);
// Turns the module and every module needing it off, then writes the record.
void turn_module_off(std::span<const Module> list, Installed& installed, std::string_view id);
// Removes the module and every module needing it from both lists, then writes the record.
void delete_module(std::span<const Module> list, Installed& installed, std::string_view id);

// The same over the process-wide module list.
void turn_module_on(Installed& installed, std::string_view id);
void turn_module_off(Installed& installed, std::string_view id);
void delete_module(Installed& installed, std::string_view id);
bool first_fetched_requirement(std::string_view id);

// Whether "kvl" is on; modules.json is read at most once per counter value on each thread.
bool studio_module_is_on();

}  // namespace korvane
