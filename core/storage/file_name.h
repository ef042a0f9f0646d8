#pragma once

#include <string>
#include <string_view>

namespace korvane {

// Every character other than an ASCII letter or digit becomes "_", one per character
// (a multi-byte UTF-8 character gives one "_"), so outside text can name a file safely.
std::string sanitize_file_name(std::string_view text);

}  // namespace korvane
