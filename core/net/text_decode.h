#pragma once

#include <string>
#include <string_view>

namespace korvane {

// The charset parameter of a Content-Type value ("text/html; charset=windows-1252"), or "".
std::string content_type_charset(std::string_view content_type);

// The body as UTF-8, decoded from the charset the Content-Type names (UTF-8 when it names
// none or one this system does not know); bytes that do not decode become U+FFFD.
std::string decode_body_text(std::string_view body, std::string_view content_type);

}  // namespace korvane
