#include "app/start_flags.h"

#include <algorithm>

namespace korvane {

namespace {

bool has(std::span<const std::string_view> args, std::string_view flag) {
    return std::ranges::find(args, flag) != args.end();
}

}  // namespace

bool asks_for_version(std::span<const std::string_view> args) {
    return has(args, "--version") || has(args, "-V");
}

StartFlags read_start_flags(std::span<const std::string_view> args) {
    return StartFlags{
        .demo = has(args, "--demo"),
        .framed = has(args, "--framed"),
        .windowed = has(args, "--windowed"),
    };
}

}  // namespace korvane
