#pragma once

// The modules this program knows: its seven own, brought up to date by the catalogue last
// stored in catalogue.json, then the catalogue's modules that need a newer program. Built
// once per process by its first user and only read after that, from any thread.

#include <span>
#include <string_view>
#include <vector>

#include "modules/module_records.h"

namespace korvane {

// The seven built-in entries, freshly made, docs addresses on the given site.
std::vector<Module> builtin_modules(std::string_view site);

// The list from the built-ins and the stored catalogue, compared with this program's version.
std::vector<Module> build_module_list(std::string_view site);
std::vector<Module> merge_catalogue(std::vector<Module> builtins, const Published& catalogue);

// The process-wide list, built on first use from catalogue.json and the current site.
std::span<const Module> init_module_list();

// The first entry with the id, or null.
const Module* find_module(std::span<const Module> list, std::string_view id);

}  // namespace korvane
