#include "modules/installed.h"

#include <algorithm>
#include <optional>
#include <set>

#include "modules/module_files.h"
#include "modules/module_list.h"
#include "storage/replace_file.h"

namespace korvane {

namespace {

void collect(std::span<const Module> list, std::string_view id, std::vector<const Module*>& closure,
             std::set<std::string, std::less<>>& walked) {
    const Module* entry = find_module(list, id);
    if (entry == nullptr || !walked.insert(entry->id).second) return;
    for (const std::string& r : entry->requires_ids) collect(list, r, closure, walked);
    const bool held = std::ranges::any_of(closure, [&](const Module* m) { return m->id == entry->id; });
    if (!held) closure.push_back(entry);
}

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

void collect_with_requirements(std::span<const Module> list, std::string_view id,
                               std::vector<const Module*>& closure) {
    std::set<std::string, std::less<>> walked;
    collect(list, id, closure, walked);
}

bool first_fetched_requirement(std::span<const Module> list, std::string_view id) {
    std::vector<const Module*> closure;
    collect_with_requirements(list, id, closure);
    return std::ranges::any_of(closure, [](const Module* m) { return is_fetched(*m); });
}

std::vector<std::string> modules_needing(std::span<const Module> list, std::string_view id) {
    std::vector<std::string> out;
    for (const Module& m : list) {
        if (m.id == id) continue;
        std::vector<const Module*> closure;
        collect_with_requirements(list, m.id, closure);
        if (std::ranges::any_of(closure, [&](const Module* c) { return c->id == id; })) out.push_back(m.id);
    }
    return out;
}

void push_unique_id(std::vector<std::string>& ids, std::string_view id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.emplace_back(id);
}

void turn_module_on(std::span<const Module> list, Installed& installed, std::string_view id) {
    if (find_module(list, id) == nullptr) return;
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
