#pragma once

// The command line as the program reads it: every argument is compared whole,
// byte for byte; anything not listed here is ignored without a message.

#include <span>
#include <string_view>

namespace korvane {

struct StartFlags {
    bool demo = false;
    bool framed = false;
    bool windowed = false;
};

// True when any argument (the program path included) is "--version" or "-V".
bool asks_for_version(std::span<const std::string_view> args);

StartFlags read_start_flags(std::span<const std::string_view> args);

}  // namespace korvane
