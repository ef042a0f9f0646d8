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

// A target with several readers picks one by the input's first byte: pick_reader(data[0], n)
// answers which, and for_reader(k, text) makes a seed for reader k, so a seed reaches the
// reader it was written for whatever its text. The plain build's replay runs every seed and
// checks that each of the n readers got at least one (readers_reached()).
inline std::vector<bool>& readers_reached() {
    static std::vector<bool> reached;
    return reached;
}

inline std::size_t pick_reader(std::uint8_t first, std::size_t count) {
    std::vector<bool>& reached = readers_reached();
    if (reached.size() < count) reached.resize(count);
    const std::size_t reader = first % count;
    reached[reader] = true;
    return reader;
}

inline std::string for_reader(std::size_t reader, std::string_view text) {
    return std::string(1, static_cast<char>(reader)) + std::string(text);
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

// The promise of a reader with a writer: what it reads writes back to text that reads as
// the same value (`read` answers an expected or optional value).
template <typename Read, typename Write>
void expect_reads_back(std::string_view text, Read read, Write write, const char* what) {
    const auto first = read(text);
    if (!first) return;
    const auto again = read(write(*first));
    if (!again || !(*again == *first)) fail(what);
}

}  // namespace korvane::fuzz
