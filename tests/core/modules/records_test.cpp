// The one strict reader of every module record, and the exact writing form.

#include <gtest/gtest.h>

#include <string>

#include "modules/module_records.h"
#include "modules/record_reader.h"
#include "modules/saved_channels.h"
#include "modules/self_update.h"

namespace korvane {
namespace {

// The text with its first `from` replaced.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A complete catalogue entry; `fields` go in before the closing brace.
std::string entry(const std::string& fields) {
    return R"({"id": "wind", "name": "Wind", "summary": "s", "about": "a", "author": "me", "created": "2026-01-01",
               "updated": "2026-01-02", "version": "0.1", "cost": "Light", "carried": "InTheProgram",
               "category": "Visuals", "docs": "https://x/docs")" +
           fields + "}";
}

TEST(ModuleRecords, ReadingACatalogueEntry) {
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // empty: reads
    };
    const Case cases[] = {
        {"defaults", entry(""), ""},
        {"unknown keys skipped", entry(R"(, "colour": [1, 2], "nested": {"a": 1})"), ""},
        {"no docs", R"({"id": "a", "name": "b", "summary": "s", "about": "a", "author": "me", "created": "c",
                       "updated": "u", "version": "0.1", "cost": "Light", "carried": "InTheProgram",
                       "category": "Visuals"})",
         "missing field `docs`"},
        {"unknown cost", replaced(entry(""), R"("cost": "Light")", R"("cost": "Medium")"),
         "unknown variant `Medium`"},
        {"a key twice", entry(R"(, "id": "again")"), "duplicate field `id`"},
        {"a key twice inside carried",
         replaced(entry(""), R"("InTheProgram")", R"({"Fetched": {"kb": 1, "kb": 2}})"),
         "duplicate field `kb`"},
        {"text after the value", entry("") + " x", "syntax error"},
        {"white space around it", " \r\n\t" + entry("") + "\n ", ""},
        {"kb past 32 bits",
         replaced(entry(""), R"("InTheProgram")", R"({"Fetched": {"kb": 4294967296}})"),
         "larger than 4294967295"},
        {"unknown carriage", replaced(entry(""), R"("InTheProgram")", R"("Mailed")"),
         "unknown variant `Mailed`"},
        {"not a record", "42", "expected an object or an array"},
        {"a short array", R"(["a", "b", "s"])", "missing field `about`"},
        {"a long array",
         R"(["a","b","s","a","me","c","u","0.1","Light","","InTheProgram","Visuals","","d",[],"extra"])",
         "invalid length 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = read_module(c.text);
        if (c.error.empty()) {
            ASSERT_TRUE(got) << got.error();
        } else {
            ASSERT_FALSE(got);
            EXPECT_NE(got.error().find(c.error), std::string::npos) << got.error();
        }
    }
}

TEST(ModuleRecords, MissingOptionalFieldsTakeTheirDefaults) {
    const auto m = read_module(entry(""));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->needs, "");
    EXPECT_EQ(m->since, "");
    EXPECT_TRUE(m->requires_ids.empty());
    EXPECT_EQ(m->category, ModuleCategory::Visuals);
}

TEST(ModuleRecords, CarriageForms) {
    const auto with = [](const std::string& carried) {
        const auto m = read_module(replaced(entry(""), R"("InTheProgram")", carried));
        EXPECT_TRUE(m) << carried << ": " << m.error();
        return m ? m->carried : Carried{};
    };
    EXPECT_EQ(with(R"("InTheProgram")"), Carried(InTheProgram{}));
    EXPECT_EQ(with(R"({"InTheProgram": null})"), Carried(InTheProgram{}));
    EXPECT_EQ(with(R"({"Fetched": {"kb": 2}})"), Carried(Fetched{2, ""}));
    EXPECT_EQ(with(R"({"Fetched": [2, "ab"]})"), Carried(Fetched{2, "ab"}));
}

TEST(ModuleRecords, AnArrayEntryReadsByPosition) {
    const auto m = read_module(
        R"(["a", "A", "s", "ab", "me", "c", "u", "0.2", {"Heavy": null}, "", {"Fetched": [3]}, "Customisation"])");
    ASSERT_FALSE(m);  // docs is required, so the array cannot stop before it
    EXPECT_EQ(m.error(), "missing field `docs`");
    const auto full = read_module(
        R"(["a", "A", "s", "ab", "me", "c", "u", "0.2", "Heavy", "", {"Fetched": [3]}, "Customisation", "", "d"])");
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ(full->cost, ModuleCost::Heavy);
    EXPECT_EQ(full->carried, Carried(Fetched{3, ""}));
    EXPECT_EQ(full->docs, "d");
}

TEST(ModuleRecords, InstalledForms) {
    struct Case {
        std::string text;
        Installed expected;
    };
    const Case cases[] = {
        {R"({"enabled": ["look"], "colour": 3})", {{}, {"look"}}},
        {R"([["circuit"], ["circuit"]])", {{"circuit"}, {"circuit"}}},
        {"[]", {}},
        {R"({"downloaded": ["a", "b"]})", {{"a", "b"}, {}}},
    };
    for (const Case& c : cases) {
        const auto got = read_installed_record(c.text);
        ASSERT_TRUE(got) << c.text << ": " << got.error();
        EXPECT_EQ(*got, c.expected) << c.text;
    }
    EXPECT_FALSE(read_installed_record(R"({"enabled": "look"})"));
    EXPECT_FALSE(read_installed_record(R"({"enabled": [], "enabled": []})"));
}

TEST(ModuleRecords, APackNeedsEveryFieldOfEveryChannel) {
    const auto ok = read_pack(
        R"({"id": "tyres", "name": "T", "version": "1", "about": "a",
            "channels": [{"name": "grip", "unit": "%", "formula": "1"}, ["coast", "", "2"]]})");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->channels.size(), 2u);
    EXPECT_EQ(ok->channels[1], (Saved{"coast", "", "2"}));
    const auto missing = read_pack(
        R"({"id": "tyres", "name": "T", "version": "1", "about": "a", "channels": [{"name": "grip", "unit": "%"}]})");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "missing field `formula`");
    EXPECT_EQ(read_saved_channels(R"([{"name": "a", "unit": "b", "formula": "c"}])").value().size(), 1u);
}

TEST(ModuleRecords, CalloutChoicesRead) {
    EXPECT_EQ(read_callout_record(R"({"much": "Whole"})").value(), (CalloutSettings{CalloutWhen::Worth, CalloutMuch::Whole}));
    EXPECT_EQ(read_callout_record(R"(["Serious"])").value(), (CalloutSettings{CalloutWhen::Serious, CalloutMuch::Line}));
    EXPECT_EQ(read_callout_record(R"({"when": "Loud"})").error(), "unknown variant `Loud`");
}

TEST(ModuleRecords, WritersUseTheExactForm) {
    EXPECT_EQ(installed_text({}), "{\n  \"downloaded\": [],\n  \"enabled\": []\n}");
    EXPECT_EQ(callout_text({CalloutWhen::Everything, CalloutMuch::Whole}),
              "{\n  \"when\": \"Everything\",\n  \"much\": \"Whole\"\n}");
    EXPECT_EQ(pack_text({"t", "T", "1", "a", {{"g", "%", "x * 2"}}}),
              "{\n  \"id\": \"t\",\n  \"name\": \"T\",\n  \"version\": \"1\",\n  \"about\": \"a\",\n"
              "  \"channels\": [\n    {\n      \"name\": \"g\",\n      \"unit\": \"%\",\n"
              "      \"formula\": \"x * 2\"\n    }\n  ]\n}");
}

TEST(ModuleRecords, ACatalogueWritesEveryKeyInFieldOrderAndReadsBack) {
    auto m = read_module(replaced(entry(R"(, "requires": ["kvl"])"), R"("InTheProgram")",
                                  R"({"Fetched": {"kb": 2, "sha256": "ab"}})"));
    ASSERT_TRUE(m) << m.error();
    const Published published{"2026-09-09", {*m}};
    const std::string text = catalogue_text(published);
    const char* keys[] = {"\"generated\"", "\"modules\"", "\"id\"",      "\"name\"",  "\"summary\"", "\"about\"",
                          "\"author\"",    "\"created\"", "\"updated\"", "\"version\"", "\"cost\"",  "\"needs\"",
                          "\"carried\"",   "\"kb\"",      "\"sha256\"",  "\"category\"", "\"since\"", "\"docs\"",
                          "\"requires\""};
    std::size_t at = 0;
    for (const char* key : keys) {
        const auto found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in order in\n" << text;
        at = found;
    }
    EXPECT_NE(text.find("\"carried\": {\n        \"Fetched\": {"), std::string::npos) << text;
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(read_catalogue(text).value(), published);
}


// 4 MiB of '[' cost every reader ~320 MB as a tree before it answered; the parse now stops at
// the first value past the bound, the same for every record read through it.
TEST(ModuleRecords, DeepNestingIsRefusedWhereItStarts) {
    const std::string brackets(4u << 20, '[');
    using Reader = std::function<std::string(std::string_view)>;
    const auto error_of = [](const auto& read) { return read ? std::string("read") : read.error(); };
    const std::vector<std::pair<std::string, Reader>> readers{
        {"strict", [&](std::string_view t) { return error_of(records::parse_strict(t)); }},
        {"catalogue", [&](std::string_view t) { return error_of(read_catalogue(t)); }},
        {"pack", [&](std::string_view t) { return error_of(read_pack(t)); }},
        {"modules.json", [&](std::string_view t) { return error_of(read_installed_record(t)); }},
        {"callout.json", [&](std::string_view t) { return error_of(read_callout_record(t)); }},
        {"manifest", [&](std::string_view t) { return error_of(read_manifest(t)); }},
        {"saved channels", [&](std::string_view t) { return error_of(read_saved_channels(t)); }},
    };
    for (const auto& [name, read] : readers) {
        EXPECT_EQ(read(brackets), "nested too deeply to read") << name;
        EXPECT_EQ(read("{\"a\": " + std::string(40, '[')), "nested too deeply to read") << name;
    }
    const std::string at_bound = std::string(33, '[') + std::string(33, ']');
    EXPECT_TRUE(records::parse_strict(at_bound));
    EXPECT_FALSE(records::parse_strict("[" + at_bound + "]"));
}

}  // namespace
}  // namespace korvane
