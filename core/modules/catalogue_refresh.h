#pragma once

// Replacing catalogue.json with the catalogue the site publishes, but only with one that
// passes its checks; a failed request or check leaves the stored copy exactly as it was.
// The running program's module list is built once, so a new catalogue counts from the next
// start.

#include <expected>
#include <string>

#include "modules/module_records.h"
#include "net/site.h"

namespace korvane {

// The checks on a fetched catalogue: not empty, every entry with an id and a name, no id
// twice, every requirement among the catalogue's own ids.
std::expected<void, std::string> check_catalogue(const Published& catalogue);

// One pass: fetch, read, check, store. The outcome is for tests; the worker drops it.
std::expected<void, std::string> catalogue_thread_body(const NetOptions& options);

// Starts one detached pass with the program's own options.
void start_catalogue_fetch();

}  // namespace korvane
