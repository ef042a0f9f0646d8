#include <gtest/gtest.h>

#include "engineer/engineer.h"

namespace korvane {
namespace {

TEST(ClassifyCompound, StreetWetOrRacing) {
    const struct {
        std::string compound;
        std::string_view expected;
    } cases[] = {
        {"SemiSlick", "Street"},
        {"Semi-Slick", "Racing"},  // the hyphen breaks the word
        {"Street 90s", "Street"},
        {"SPORT", "Street"},
        {"Ecopia", "Street"},
        {"Speciality", "Racing"},  // no eco inside
        {"Recovery", "Street"},    // eco inside a longer word still counts
        {"Rain", "Wet"},
        {"Dry WET", "Wet"},
        {"Hard", "Racing"},
        {"", "Racing"},
        {"Street Wet", "Street"},  // street words are tested first
        {"ВЛАЖНЫЕ rain", "Wet"},   // outside ASCII the full mapping is used
        {"\xC4\xB0STREET", "Street"},
        {"STREET\xFF", "Racing"},       // not UTF-8: counts as empty
        {"\xED\xA0\x80wet", "Racing"},  // an encoded surrogate is not UTF-8 either
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classify_compound(c.compound), c.expected) << c.compound;
    }
}

}  // namespace
}  // namespace korvane
