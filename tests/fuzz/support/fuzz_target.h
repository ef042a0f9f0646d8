#pragma once

// What every fuzz target defines: the one input function libFuzzer calls, and the seeds it
// starts from, made by the project's own writers so they follow the formats.
//
//   std::vector<std::string> korvane::fuzz::seeds() { return {reading_to_json(Reading{})}; }
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//       const std::string_view text = korvane::fuzz::as_text(data, size);
//       ...
//       return 0;
//   }
//
// A broken promise (a value accepted once but not after writing it again) stops the run with
// `korvane::fuzz::fail`, so libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace korvane::fuzz {

std::vector<std::string> seeds();

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

}  // namespace korvane::fuzz
