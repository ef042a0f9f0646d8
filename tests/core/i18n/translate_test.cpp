#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>
#include <set>

#include "i18n/locale_table.h"
#include "i18n/translate.h"
#include "support/temp_folder.h"

namespace korvane {

namespace {

using testing::TempFolder;
using testing::read_file;
using testing::write_file;

const TranslationTable k_table = {
    {"Pressure", "Давление"},
    {"Front|axle", "Перед"},
    {"{0} frames of the lap ({1} %)", "{0} кадров круга ({1} %)"},
    {"swap {1} and {0}", "{1} и {0} местами"},
};

std::set<std::string> holes_of(const std::string& text) {
    std::set<std::string> out;
    static const std::regex hole(R"(\{[0-9]+\})");
    for (std::sregex_iterator it(text.begin(), text.end(), hole), end; it != end; ++it)
        out.insert(it->str());
    return out;
}

}  // namespace

TEST(Translate, LooksUpTheWholeKeyAndFallsBackToItsEnglishText) {
    struct Case {
        const char* key;
        Language language;
        const char* out;
    };
    const Case cases[] = {
        {"Pressure", Language::English, "Pressure"},
        {"Pressure", Language::Russian, "Давление"},
        {"Front|axle", Language::English, "Front"},
        {"Front|axle", Language::Russian, "Перед"},
        {"Front|wing", Language::Russian, "Front"},   // the context is part of the key
        {"Front", Language::Russian, "Front"},
        {"Deflate", Language::Russian, "Deflate"},    // a miss
        {"a|b|c", Language::English, "a"},            // text before the first "|"
        {"|x", Language::English, ""},
        {"", Language::Russian, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(translate_with(k_table, c.key, c.language), c.out) << c.key;
}

TEST(Translate, HolesAreFilledAfterTranslationAndOnlyOnce) {
    EXPECT_EQ(fill_holes(translate_with(k_table, "{0} frames of the lap ({1} %)", Language::Russian),
                         {"120", "4"}),
              "120 кадров круга (4 %)");
    EXPECT_EQ(fill_holes(translate_with(k_table, "swap {1} and {0}", Language::Russian), {"a", "b"}),
              "b и a местами");
    struct Case {
        const char* text;
        std::vector<std::string_view> texts;
        const char* out;
    };
    const Case cases[] = {
        {"{0} and {1}", {"{1}", "x"}, "{1} and x"},  // an inserted text is not scanned again
        {"{0}{0}", {"ab"}, "abab"},
        {"{0} of {2}", {"a"}, "a of {2}"},            // a hole with no text stays
        {"{x} {} {-1} {0", {"a"}, "{x} {} {-1} {0"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"no holes", {}, "no holes"},
    };
    for (const auto& c : cases) EXPECT_EQ(fill_holes(c.text, c.texts), c.out) << c.text;
}

TEST(Translate, TheProgramsTableServesRussian) {
    // No data/locales beside the test program, so the built-in copy answers.
    EXPECT_EQ(translate("Pressure", Language::Russian), "Давление");
    EXPECT_EQ(translate_fill("{0} frames of the lap ({1} %)", Language::Russian, {"120", "4"}),
              "120 кадров круга (4 %)");
    EXPECT_EQ(translate("not a key of the table|ctx", Language::Russian), "not a key of the table");
}

TEST(Translate, EnglishNeedsNoTable) {
    EXPECT_EQ(translate("Inflate|pressure", Language::English), "Inflate");
    EXPECT_EQ(translate_fill("FUEL LOW: {0} laps", Language::English, {"2.5"}), "FUEL LOW: 2.5 laps");
    EXPECT_EQ(translate_fill("{0}/{1}", Language::English, std::vector<std::string>{"a", "b"}), "a/b");
}

TEST(TranslationTable, ParsesAFlatObjectOfTextsOnly) {
    auto t = parse_translation_table(R"({"a": "б", "c|x": "д"})");
    ASSERT_TRUE(t) << t.error();
    EXPECT_EQ(t->size(), 2u);
    EXPECT_EQ(t->at("c|x"), "д");
    EXPECT_FALSE(parse_translation_table("{"));
    EXPECT_FALSE(parse_translation_table("[\"a\"]"));
    EXPECT_FALSE(parse_translation_table(R"({"a": 1})"));
    EXPECT_FALSE(parse_translation_table(R"({"a": {"b": "c"}})"));
}

TEST(TranslationTable, TheFileBesideTheProgramWinsElseTheBuiltInCopy) {
    TempFolder tmp;
    const TranslationTable builtin = load_translation_table({});
    ASSERT_FALSE(builtin.empty());
    EXPECT_EQ(builtin.at("Pressure"), "Давление");

    // No file beside the program: the built-in copy.
    EXPECT_EQ(load_translation_table(tmp.path()), builtin);

    std::filesystem::create_directories(tmp.path() / "data" / "locales");
    write_file(tmp.path() / "data" / "locales" / "ru.json", R"({"Pressure": "ДАВЛЕНИЕ"})");
    const auto beside = load_translation_table(tmp.path());
    EXPECT_EQ(beside.at("Pressure"), "ДАВЛЕНИЕ");
    EXPECT_EQ(beside.size(), 1u);

    // A broken file beside the program does not leave the user without the built-in texts.
    write_file(tmp.path() / "data" / "locales" / "ru.json", R"({"Pressure": )");
    EXPECT_EQ(load_translation_table(tmp.path()), builtin);
}

TEST(TranslationTable, DeepLargeOrPipedFilesGiveWayToTheBuiltInCopy) {
    const std::string deep = "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}";
    const auto refused = parse_translation_table(deep);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the translation table nests too deep");

    TempFolder tmp;
    const TranslationTable builtin = load_translation_table({});
    const auto file = tmp.path() / "data" / "locales" / "ru.json";
    // Valid, but far larger than any table of ours.
    write_file(file, R"({"Pressure": "ДАВЛЕНИЕ"})" + std::string(2 * 1024 * 1024, ' '));
    EXPECT_EQ(load_translation_table(tmp.path()), builtin);

    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(load_translation_table(tmp.path()), builtin);  // refused, not waited on
}

TEST(TranslationTable, EveryBuiltInTextKeepsTheHolesOfItsKey) {
    const std::string text = read_file(KORVANE_SOURCE_DIR "/assets/locales/ru.json");
    auto table = parse_translation_table(text);
    ASSERT_TRUE(table) << table.error();
    for (const auto& [key, russian] : *table) {
        EXPECT_FALSE(russian.empty()) << key;
        EXPECT_EQ(holes_of(key), holes_of(russian)) << key << " -> " << russian;
    }
}

}  // namespace korvane
