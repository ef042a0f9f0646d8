#include "games/processes.h"

#include "platform/process_list.h"

namespace korvane {

bool is_process_running(std::string_view exe_name) {
    return platform::process_name_present(exe_name, std::filesystem::path(platform::k_proc_root));
}

bool is_process_running(std::string_view exe_name, const std::filesystem::path& proc_root) {
    return platform::process_name_present(exe_name, proc_root);
}

}  // namespace korvane
