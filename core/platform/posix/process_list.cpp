#include "platform/process_list.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace korvane::platform {

namespace {

// argv[0] of a real program is short; a bound keeps a hostile cmdline cheap.
constexpr std::streamsize k_max_read = 4096;

bool is_pid_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string read_bounded(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text(static_cast<std::size_t>(k_max_read), '\0');
    in.read(text.data(), k_max_read);
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> running_process_names(const std::filesystem::path& proc_root) {
    std::error_code ec;
    std::filesystem::directory_iterator it(proc_root, ec);
    if (ec) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::string pid = it->path().filename().string();
        if (!is_pid_name(pid)) {
            continue;
        }
        const std::string cmdline = read_bounded(it->path() / "cmdline");
        const std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
        std::string base(executable_base_name(argv0));
        std::string comm = read_bounded(it->path() / "comm");
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) {
            comm.pop_back();
        }
        if (!base.empty()) {
            names.push_back(base);
        }
        if (!comm.empty() && comm != base) {
            names.push_back(std::move(comm));
        }
    }
    return names;
}

}  // namespace korvane::platform
