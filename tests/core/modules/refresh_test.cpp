// The catalogue refresh and the pack downloads against a server on 127.0.0.1: what is
// stored, and that a failure leaves the stored copy exactly as it was.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <thread>
#include <vector>

#include "modules/catalogue_refresh.h"
#include "modules/installed.h"
#include "modules/module_files.h"
#include "modules/module_list.h"
#include "modules/packs.h"
#include "net/sha256.h"
#include "support/http_server.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

using testing::LoopbackServer;
using testing::Reply;

// A catalogue entry with the id and name, needing the ids given (a JSON list).
std::string entry(const std::string& id, const std::string& name = "N", const std::string& requires_ids = "[]") {
    return fmt::format(R"({{"id": "{}", "name": "{}", "summary": "s", "about": "a", "author": "me",
        "created": "c", "updated": "u", "version": "1", "cost": "Light", "carried": "InTheProgram",
        "category": "Analysis", "docs": "d", "requires": {}, "shelf": "unknown key"}})",
                       id, name, requires_ids);
}

std::string catalogue(const std::vector<std::string>& entries, const std::string& generated = "g1") {
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
    return fmt::format(R"({{"generated": "{}", "modules": [{}], "extra": true}})", generated, list);
}

class CatalogueRefresh : public testing::ScratchDataFolder {
protected:
    // One pass against a server answering the body; the outcome as text, "" for success.
    std::string pass(const Reply& reply) {
        LoopbackServer server([&](const std::string&) { return reply; });
        const auto outcome = catalogue_thread_body({server.base(), {}, nullptr});
        return outcome ? "" : outcome.error();
    }
};

TEST_F(CatalogueRefresh, AFailedCheckLeavesTheStoredCopyExactlyAsItWas) {
    struct Case {
        std::string name;
        Reply reply;
        std::string error;
    };
    const Case cases[] = {
        {"empty", {200, catalogue({}, "new")}, "the catalogue is empty — keeping the one already here"},
        {"no name", {200, catalogue({entry("a"), entry("b", "")})}, "an entry has no id or no name"},
        {"twice before no id", {200, catalogue({entry("a"), entry("a"), entry("")})}, "`a` is in the catalogue twice"},
        {"missing requirement",
         {200, catalogue({entry("a", "A", R"(["b"])"), entry("b", "B", R"(["c"])")})},
         "`b` needs `c`, which the catalogue does not have"},
        {"a built-in it does not list", {200, catalogue({entry("a", "A", R"(["kvl"])")})},
         "`a` needs `kvl`, which the catalogue does not have"},
        {"not json", {200, "<html>Service temporarily unavailable</html>"}, "that is not a catalogue: "},
        {"missing field", {200, R"({"generated": "x"})"}, "that is not a catalogue: missing field `modules`"},
        {"status", {404, "gone"}, "the site answered 404 Not Found"},
        {"windows-1252 name", {200, catalogue({"\x80" + entry("a")}), {{"Content-Type", "application/json; charset=windows-1252"}}},
         "that is not a catalogue: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::write_file(catalogue_path(), "OLD");
        const std::string error = pass(c.reply);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_EQ(testing::read_file(catalogue_path()), "OLD");
        EXPECT_FALSE(std::filesystem::exists(data() / "catalogue.writing"));
    }
    std::filesystem::remove(catalogue_path());
    EXPECT_FALSE(pass({200, catalogue({})}).empty());
    EXPECT_FALSE(std::filesystem::exists(catalogue_path()));
}

TEST_F(CatalogueRefresh, APassingCatalogueIsStoredAsTheRecordReadsIt) {
    const std::string body = catalogue({entry("Tyres"), entry("tyres", "T", R"(["Tyres", "tyres"])"), entry(" ")});
    EXPECT_EQ(pass({200, body}), "");
    const std::string stored = testing::read_file(catalogue_path());
    const auto read = read_catalogue(stored);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->generated, "g1");
    ASSERT_EQ(read->modules.size(), 3u);
    EXPECT_EQ(stored, catalogue_text(*read));
    EXPECT_EQ(stored.find("shelf"), std::string::npos);
    EXPECT_EQ(stored.find("extra"), std::string::npos);
}

TEST_F(CatalogueRefresh, ACatalogueInWindows1252IsDecodedBeforeItIsRead) {
    const std::string body = catalogue({entry("a", "Caf\xe9")});
    EXPECT_EQ(pass({200, body, {{"Content-Type", "application/json; charset=windows-1252"}}}), "");
    EXPECT_EQ(read_catalogue(testing::read_file(catalogue_path())).value().modules[0].name, "Caf\xc3\xa9");
}

TEST_F(CatalogueRefresh, TwoPassesAtOnceLeaveOneWholeCatalogue) {
    std::vector<std::string> many;
    for (int i = 0; i < 400; ++i) many.push_back(entry("m" + std::to_string(i), std::string(200, 'n')));
    const std::string first = catalogue(many, "first");
    const std::string second = catalogue(many, "second");
    LoopbackServer a([&](const std::string&) { return Reply{200, first}; });
    LoopbackServer b([&](const std::string&) { return Reply{200, second}; });
    for (int round = 0; round < 5; ++round) {
        std::thread one([&] { (void)catalogue_thread_body({a.base(), {}, nullptr}); });
        std::thread two([&] { (void)catalogue_thread_body({b.base(), {}, nullptr}); });
        one.join();
        two.join();
        const auto stored = read_catalogue(testing::read_file(catalogue_path()));
        ASSERT_TRUE(stored) << stored.error();
        EXPECT_TRUE(stored->generated == "first" || stored->generated == "second");
    }
}

const std::string k_pack = R"({"id": "tyres", "name": "Tyre channels", "version": "2", "about": "a",
    "channels": [{"name": "grip", "unit": "%", "formula": "lat_g * 100"}]})";

// A module list with tyres published under the checksum given.
std::vector<Module> list_with_tyres_checksum(const std::string& sha256) {
    std::vector<Module> list = builtin_modules("https://korvane.app");
    Module extra;
    extra.id = "wind";
    extra.carried = Fetched{1, sha256};
    list.push_back(extra);
    return list;
}

class Packs : public testing::ScratchDataFolder {};

TEST_F(Packs, ThePendingListFollowsTheModuleListOrder) {
    std::vector<Module> list = builtin_modules("https://korvane.app");
    Module wind;
    wind.id = "wind";
    wind.carried = Fetched{1, ""};
    list.push_back(wind);
    EXPECT_EQ(pending_packs(list, {{}, {"wind", "look", "tyres"}}), (std::vector<std::string>{"tyres", "wind"}));
    EXPECT_TRUE(pending_packs(list, {{"tyres"}, {"look", "kvl"}}).empty());
}

TEST_F(Packs, FetchingChecksAndStoresAPack) {
    struct Case {
        std::string name;
        std::string id;
        std::string body;
        std::string checksum;  // for wind
        std::string error;     // empty: stored
    };
    std::string wind_pack = k_pack;
    wind_pack.replace(wind_pack.find("tyres"), 5, "wind");
    const Case cases[] = {
        {"tyres is never checked", "tyres", k_pack, "", ""},
        {"an empty checksum is not checked", "wind", wind_pack, "", ""},
        {"matching checksum in capitals", "wind", wind_pack, [&] {
             std::string u = sha256_hex(wind_pack);
             for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return u + "\n";
         }(), ""},
        {"one byte more", "wind", wind_pack + "\n", sha256_hex(wind_pack),
         fmt::format("`wind` did not match its checksum — the catalogue says {}, that file is {}. Keeping the copy "
                     "already here.",
                     sha256_hex(wind_pack), sha256_hex(wind_pack + "\n"))},
        {"checksum before reading", "wind", "not json", sha256_hex(wind_pack), "`wind` did not match its checksum"},
        {"wrong id", "tyres", [&] {
             std::string p = k_pack;
             p.replace(p.find("tyres"), 5, "Tyres");
             return p;
         }(), "", "asked for `tyres` and was sent `Tyres` — refusing it"},
        {"missing field", "tyres", R"({"id": "tyres", "name": "n", "version": "1", "about": "a"})", "",
         "that is not a pack: missing field `channels`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::write_file(pack_path(c.id), "OLD");
        LoopbackServer server([&](const std::string&) { return Reply{200, c.body}; });
        const auto got = fetch_and_store_pack(list_with_tyres_checksum(c.checksum), c.id, {server.base(), {}, nullptr});
        if (c.error.empty()) {
            ASSERT_TRUE(got) << got.error();
            EXPECT_EQ(testing::read_file(pack_path(c.id)), pack_text(*got));
            EXPECT_EQ(read_pack_file(c.id), got.value());
        } else {
            ASSERT_FALSE(got);
            EXPECT_TRUE(got.error().starts_with(c.error)) << got.error();
            EXPECT_EQ(testing::read_file(pack_path(c.id)), "OLD");
        }
    }
}

TEST_F(Packs, AStatusAnswerIsTheModulesStatusUntilTheNextDownload) {
    int status = 503;
    LoopbackServer server([&](const std::string&) { return Reply{status, k_pack}; });
    const auto list = builtin_modules("https://korvane.app");
    const NetOptions options{server.base(), {}, nullptr};

    set_module_status("tyres", StatusChange::Fetching);
    EXPECT_EQ(module_status_text("tyres"), std::optional<std::optional<std::string>>(std::optional<std::string>()));
    auto before = module_generation.load();
    module_download_body(list, "tyres", options);
    EXPECT_EQ(module_status_text("tyres").value(), "the site answered 503 Service Unavailable");
    EXPECT_EQ(module_generation.load(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(pack_path("tyres")));

    status = 200;
    before = module_generation.load();
    module_download_body(list, "tyres", options);
    EXPECT_FALSE(module_status_text("tyres").has_value());
    EXPECT_EQ(module_generation.load(), before + 1);
    EXPECT_TRUE(read_pack_file("tyres"));
}

}  // namespace
}  // namespace korvane
