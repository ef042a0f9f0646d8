#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"

namespace korvane {
namespace {

struct Walk {
    std::string text;
    std::vector<std::size_t> lengths;  // each step's bytes
    std::vector<char32_t> codes;       // 0 where the step is ill-formed
};

std::vector<std::size_t> lengths_of(std::string_view text, std::vector<char32_t>& codes) {
    std::vector<std::size_t> lengths;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = utf8_step(text, at);
        lengths.push_back(step.length);
        codes.push_back(step.valid ? step.code : 0);
        at += step.length;
    }
    return lengths;
}

TEST(Utf8Step, WalksCharactersAndTakesEachBrokenSequenceOnce) {
    const Walk cases[] = {
        {"aZ", {1, 1}, {U'a', U'Z'}},
        {"\xC3\xA9", {2}, {U'é'}},
        {"\xE2\x82\xAC!", {3, 1}, {U'€', U'!'}},
        {"\xF0\x9F\x8F\x81", {4}, {U'\U0001F3C1'}},
        {"\xE2\x82", {2}, {0}},              // cut short at the end
        {"\xE2\x82x", {2, 1}, {0, U'x'}},    // cut short before a letter
        {"\xC0\xAF", {1, 1}, {0, 0}},        // an overlong form: no lead byte C0
        {"\xE0\x80\x80", {1, 1, 1}, {0, 0, 0}},  // overlong three-byte form
        {"\xED\xA0\x80", {1, 1, 1}, {0, 0, 0}},  // an encoded surrogate
        {"\xF4\x90\x80\x80", {1, 1, 1, 1}, {0, 0, 0, 0}},  // past U+10FFFF
        {"\x80", {1}, {0}},                  // a lone continuation byte
    };
    for (const Walk& c : cases) {
        std::vector<char32_t> codes;
        EXPECT_EQ(lengths_of(c.text, codes), c.lengths) << c.text;
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

}  // namespace
}  // namespace korvane
