#include "modules/installed.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "modules/module_files.h"
#include "modules/module_list.h"
#include "storage/replace_file.h"

namespace korvane {

namespace {

void remove_ids(std::vector<std::string>& ids, std::string_view id, const std::vector<std::string>& also) {
    std::erase_if(ids, [&](const std::string& x) { return x == id || std::ranges::find(also, x) != also.end(); });
}

}  // namespace

Installed read_installed() {
    const auto text = read_module_file(installed_path());
    if (!text) return {};
    auto record = read_installed_record(*text);
    return record ? std::move(*record) : Installed{};
}

void write_installed(const Installed& installed) {
    ++module_generation;
    replace_file(installed_path(), installed_text(installed));
}

bool module_enabled(const Installed& installed, std::string_view id) {
    return std::ranges::find(installed.enabled, id) != installed.enabled.end();
}

RequirementGraph::RequirementGraph(std::span<const Module> list)
    : list_(list), requires_(list.size()), needed_by_(list.size()), entries_(list.size()) {
    for (std::size_t i = 0; i < list.size(); ++i) first_.try_emplace(list[i].id, i);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t first = first_.find(list[i].id)->second;
        entries_[first].push_back(i);
        if (first != i) continue;  // a later entry of an id is walked as its first one
        for (const std::string& r : list[i].requires_ids) {
            const auto needed = first_.find(r);
            if (needed == first_.end()) continue;
            requires_[i].push_back(needed->second);
            needed_by_[needed->second].push_back(i);
        }
    }
}

const Module* RequirementGraph::find(std::string_view id) const {
    const auto it = first_.find(id);
    return it == first_.end() ? nullptr : &list_[it->second];
}

void RequirementGraph::collect(std::string_view id, std::vector<const Module*>& closure) const {
    const auto start = first_.find(id);
    if (start == first_.end()) return;
    std::unordered_set<std::string_view> held;
    for (const Module* m : closure) held.insert(m->id);
    // Depth first without recursion: a chain as long as the list must not run off the stack.
    struct Step {
        std::size_t entry;
        std::size_t next;
    };
    std::unordered_set<std::size_t> walked{start->second};
    std::vector<Step> path{{start->second, 0}};
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next < requires_[top.entry].size()) {
            const std::size_t needed = requires_[top.entry][top.next++];
            if (walked.insert(needed).second) path.push_back({needed, 0});
            continue;
        }
        const Module* entry = &list_[top.entry];
        path.pop_back();
        if (held.insert(entry->id).second) closure.push_back(entry);
    }
}

std::vector<std::string> RequirementGraph::needing(std::string_view id) const {
    const auto start = first_.find(id);
    if (start == first_.end()) return {};
    std::unordered_set<std::size_t> reached{start->second};
    std::vector<std::size_t> frontier{start->second};
    std::vector<std::size_t> entries;
    while (!frontier.empty()) {
        const std::size_t at = frontier.back();
        frontier.pop_back();
        for (const std::size_t by : needed_by_[at]) {
            if (!reached.insert(by).second) continue;
            frontier.push_back(by);
            entries.insert(entries.end(), entries_[by].begin(), entries_[by].end());
        }
    }
    std::ranges::sort(entries);
    std::vector<std::string> out;
    for (const std::size_t e : entries) {
        if (list_[e].id != id) out.push_back(list_[e].id);
    }
    return out;
}

void collect_with_requirements(std::span<const Module> list, std::string_view id,
                               std::vector<const Module*>& closure) {
    RequirementGraph(list).collect(id, closure);
}

bool first_fetched_requirement(const RequirementGraph& graph, std::string_view id) {
    std::vector<const Module*> closure;
    graph.collect(id, closure);
    return std::ranges::any_of(closure, [](const Module* m) { return is_fetched(*m); });
}

std::vector<std::string> modules_needing(const RequirementGraph& graph, std::string_view id) {
    return graph.needing(id);
}

void push_unique_id(std::vector<std::string>& ids, std::string_view id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.emplace_back(id);
}

void turn_module_on(std::span<const Module> list, Installed& installed, std::string_view id) {
    std::vector<const Module*> closure;
    collect_with_requirements(list, id, closure);
    for (const Module* m : closure) {
        push_unique_id(installed.downloaded, m->id);
        push_unique_id(installed.enabled, m->id);
    }
}

void turn_module_off(std::span<const Module> list, Installed& installed, std::string_view id) {
    remove_ids(installed.enabled, id, modules_needing(list, id));
    write_installed(installed);
}

void delete_module(std::span<const Module> list, Installed& installed, std::string_view id) {
    const std::vector<std::string> needing = modules_needing(list, id);
    remove_ids(installed.enabled, id, needing);
    remove_ids(installed.downloaded, id, needing);
    write_installed(installed);
}

void turn_module_on(Installed& installed, std::string_view id) { turn_module_on(init_module_list(), installed, id); }
void turn_module_off(Installed& installed, std::string_view id) {
    turn_module_off(init_module_list(), installed, id);
}
void delete_module(Installed& installed, std::string_view id) { delete_module(init_module_list(), installed, id); }
bool first_fetched_requirement(std::string_view id) { return first_fetched_requirement(init_module_list(), id); }

bool studio_module_is_on() {
    thread_local std::optional<std::uint64_t> read_at;
    thread_local bool on = false;
    const std::uint64_t now = module_generation.load();
    if (read_at != now) {
        on = module_enabled(read_installed(), "kvl");
        read_at = now;
    }
    return on;
}

}  // namespace korvane
