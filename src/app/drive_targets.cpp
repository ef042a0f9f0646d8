#include "app/drive_targets.h"

#include <map>

namespace korvane {

namespace {

std::map<std::string, Box, std::less<>>& targets() {
    static std::map<std::string, Box, std::less<>> t;  // window thread only
    return t;
}

}  // namespace

void publish_target(std::string_view name, const Box& where) { targets()[std::string(name)] = where; }

std::optional<Box> find_target(std::string_view name) {
    const auto it = targets().find(name);
    if (it == targets().end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace korvane
