#include "modules/catalogue_refresh.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "modules/module_files.h"
#include "platform/workers.h"
#include "net/requests.h"
#include "storage/replace_file.h"

namespace korvane {

std::expected<void, std::string> check_catalogue(const Published& catalogue) {
    if (catalogue.modules.empty()) {
        return std::unexpected(std::string("the catalogue is empty — keeping the one already here"));
    }
    std::set<std::string> seen;
    for (const Module& m : catalogue.modules) {
        if (m.id.empty() || m.name.empty()) return std::unexpected(std::string("an entry has no id or no name"));
        if (!seen.insert(m.id).second) return std::unexpected(fmt::format("`{}` is in the catalogue twice", m.id));
    }
    for (const Module& m : catalogue.modules) {
        for (const std::string& r : m.requires_ids) {
            if (!seen.contains(r)) {
                return std::unexpected(fmt::format("`{}` needs `{}`, which the catalogue does not have", m.id, r));
            }
        }
    }
    return {};
}

std::expected<void, std::string> catalogue_thread_body(const NetOptions& options) {
    const auto text = fetch_catalogue(options);
    if (!text) return std::unexpected(text.error());
    const auto catalogue = read_catalogue(*text);
    if (!catalogue) return std::unexpected("that is not a catalogue: " + catalogue.error());
    if (auto checked = check_catalogue(*catalogue); !checked) return checked;
    replace_file(catalogue_path(), catalogue_text(*catalogue));
    return {};
}

void start_catalogue_fetch() {
    start_detached_or_stop("catalogue", [options = current_net_options()] { (void)catalogue_thread_body(options); });
}

}  // namespace korvane
