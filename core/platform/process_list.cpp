#include "platform/process_list.h"

#include <algorithm>

namespace korvane::platform {

namespace {

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view executable_base_name(std::string_view command) {
    const auto cut = command.find_last_of("/\\");
    return cut == std::string_view::npos ? command : command.substr(cut + 1);
}

bool process_name_present(std::string_view exe_name, const std::filesystem::path& proc_root) {
    if (exe_name.empty()) {
        return false;
    }
    const auto names = running_process_names(proc_root);
    if (!names) {
        return false;
    }
    return std::any_of(names->begin(), names->end(),
                       [&](const std::string& n) { return equal_ignoring_ascii_case(n, exe_name); });
}

}  // namespace korvane::platform
