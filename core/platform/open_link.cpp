#include "platform/open_link.h"

namespace korvane::platform {

bool is_openable_link(std::string_view url) {
    if (url.size() > 2048) {
        return false;
    }
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace korvane::platform
