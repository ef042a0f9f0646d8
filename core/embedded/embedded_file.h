#pragma once

#include <span>
#include <string_view>

namespace korvane {

// One file carried inside the program (see cmake/embed.cmake).
struct EmbeddedFile {
    std::string_view name;  // path relative to the source tree, e.g. "assets/locales/ru.json"
    std::span<const unsigned char> bytes;

    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

}  // namespace korvane
