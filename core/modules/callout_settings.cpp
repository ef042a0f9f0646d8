#include "modules/callout_settings.h"

#include "modules/installed.h"
#include "modules/module_files.h"
#include "storage/replace_file.h"

namespace korvane {

CalloutSettings read_callout_settings() {
    const auto text = read_module_file(callout_settings_path());
    if (!text) return {};
    const auto settings = read_callout_record(*text);
    return settings ? *settings : CalloutSettings{};
}

void write_callout_settings(const CalloutSettings& settings) {
    ++module_generation;
    replace_file(callout_settings_path(), callout_text(settings));
}

}  // namespace korvane
