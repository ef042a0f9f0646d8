#include "platform/environment.h"

#include <cstdlib>
#include <string>

namespace korvane::platform {

Environment process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const std::string key(name);
        const char* value = std::getenv(key.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

}  // namespace korvane::platform
