#pragma once

// Small module lists for the MODULES tests: modules made by id, name and what they need.

#include <string>
#include <vector>

#include "modules/module_records.h"

namespace korvane::testing {

inline Module module_entry(std::string id, std::string name, std::vector<std::string> requires_ids = {},
                           Carried carried = InTheProgram{}, ModuleCategory category = ModuleCategory::Analysis) {
    Module m;
    m.id = std::move(id);
    m.name = std::move(name);
    m.summary = m.name + " in one line";
    m.version = "1.0";
    m.author = "someone";
    m.created = "2026-01-01";
    m.updated = "2026-02-01";
    m.carried = std::move(carried);
    m.category = category;
    m.requires_ids = std::move(requires_ids);
    return m;
}

inline Carried fetched(std::uint32_t kb) { return Fetched{kb, ""}; }

}  // namespace korvane::testing
