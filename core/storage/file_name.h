#pragma once

#include <string>
#include <string_view>

namespace korvane {

// Every character other than an ASCII letter or digit becomes "_", one per character
// (a multi-byte UTF-8 character gives one "_"), so outside text can name a file safely.
std::string sanitize_file_name(std::string_view text);

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 in any case: names Windows takes as devices.
bool is_device_name(std::string_view stem);

// The last steps of every name made from outside text, once its characters are mapped:
// trailing dots and spaces go (Windows drops them); nothing left becomes `empty_name`; a
// leading dot (a hidden file) and a device stem get a "_" before them. A name past max_bytes
// is cut on a character boundary. When it was cut, when a text of something came to nothing,
// or when `merged` says the mapping dropped characters (so two different texts could meet),
// "-" and a short digest of the whole original text follow: different texts, different names.
std::string finish_file_name(std::string name, std::string_view original, bool merged, std::size_t max_bytes,
                             std::string_view empty_name = "_unknown");

}  // namespace korvane
