#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/assetto_corsa/setup_files.h"
#include "games/registry.h"
#include "games/setup_operations.h"
#include "support/temp_folder.h"

namespace korvane::games {
namespace {

namespace fs = std::filesystem;
using korvane::testing::TempFolder;

// A documents folder with the game's setups folder for one car.
class SetupFolder : public ::testing::Test {
protected:
    fs::path car(std::string_view id = "ks_bmw_m3") const {
        return tmp_.path() / "Assetto Corsa" / "setups" / fs::path(id);
    }
    void write(const fs::path& path, std::string_view text = "[FUEL]\nVALUE=30\n") const {
        testing::write_file(path, text);
    }
    std::optional<std::string_view> documents() const {
        docs_ = tmp_.path().string();
        return docs_;
    }
    std::vector<CarSetup> list(std::string_view car_id, std::string_view track) const {
        return list_setups(car_id, track, documents(), [] { return std::optional<fs::path>{}; });
    }

    TempFolder tmp_;
    mutable std::string docs_;
};

std::vector<std::string> names_from(const std::vector<CarSetup>& setups, std::string_view source) {
    std::vector<std::string> names;
    for (const CarSetup& s : setups)
        if (s.source == source) names.push_back(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SetupFolder, ListsTheTrackFolderThenGenericThenDownloaded) {
    write(car() / "downloaded" / "d1.ini");
    write(car() / "generic" / "g1.ini");
    write(car() / "generic" / "g2.ini");
    write(car() / "monza" / "m1.ini");
    write(car() / "spa" / "s1.ini");

    const auto setups = list("ks_bmw_m3", "monza");
    ASSERT_EQ(setups.size(), 4u);
    EXPECT_EQ(setups[0].source, "monza");
    EXPECT_EQ(setups[1].source, "Generic");
    EXPECT_EQ(setups[2].source, "Generic");
    EXPECT_EQ(setups[3].source, "Downloaded");
    EXPECT_EQ(names_from(setups, "Generic"), (std::vector<std::string>{"g1", "g2"}));
    for (const CarSetup& s : setups) {
        EXPECT_EQ(s.author, "Local");
        EXPECT_EQ(s.car_id, "ks_bmw_m3");
        EXPECT_EQ(s.fuel, 30u);
        EXPECT_FALSE(s.from_cloud);
        EXPECT_EQ(s.path, car() / (s.source == "monza" ? "monza" : s.source == "Generic" ? "generic" : "downloaded") /
                              (s.name + ".ini"));
    }

    // No track, or "-", lists only the two shared folders.
    for (std::string_view track : {"", "-"}) {
        const auto shared = list("ks_bmw_m3", track);
        EXPECT_EQ(shared.size(), 3u) << track;
        EXPECT_TRUE(names_from(shared, "monza").empty());
    }
}

// The game lists "*.ini" whatever the letter case of the extension.
TEST_F(SetupFolder, IniFilesOfAnyCaseDirectlyInsideAreRead) {
    const fs::path generic = car() / "generic";
    write(generic / "a.ini");
    write(generic / "b.INI");
    write(generic / "c.Ini");
    write(generic / "c.ini.bak");
    write(generic / ".ini");
    write(generic / "d.ini" / "inner.ini");  // a folder named like a setup, and a file inside it
    write(generic / "race.wet.ini");
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#endif
    fs::create_symlink(generic / "a.ini", generic / "linked.ini");
    fs::create_symlink(generic / "missing.ini", generic / "dangling.ini");

    const auto setups = list("ks_bmw_m3", "-");
    EXPECT_EQ(names_from(setups, "Generic"), (std::vector<std::string>{"a", "b", "c", "linked", "race.wet"}));
}

TEST_F(SetupFolder, ByteOrderMarkIsDroppedAndTextInTheWesternCodePageIsRead) {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows file name is UTF-16: no name there fails to read as UTF-8";
#endif
    const fs::path generic = car() / "generic";
    write(generic / "plain.ini", "[NOTES]\nVALUE=dry\n[FUEL]\nVALUE=40\n");
    write(generic / "marked.ini", "\xEF\xBB\xBF[NOTES]\nVALUE=dry\n[FUEL]\nVALUE=40\n");
    // Saved by a Windows tool: é is 0xE9 and the apostrophe 0x92 in its code page.
    write(generic / "cp1252.ini", "[NOTES]\nVALUE=s\xE9" "che, Jos\xE9\x92s\n[FUEL]\nVALUE=42\n");
    write(generic / "caf\xE9.ini", "[FUEL]\nVALUE=41\n");  // a file name that is not UTF-8

    auto setups = list("ks_bmw_m3", "");
    std::sort(setups.begin(), setups.end(), [](const CarSetup& a, const CarSetup& b) { return a.fuel < b.fuel; });
    ASSERT_EQ(setups.size(), 4u);
    EXPECT_EQ(setups[0].notes, "dry");
    EXPECT_EQ(setups[1].notes, "dry");
    EXPECT_EQ(setups[0].fuel, 40u);
    EXPECT_EQ(setups[2].name, "caf\xEF\xBF\xBD");
    EXPECT_EQ(setups[2].path.filename().string(), "caf\xE9.ini");
    EXPECT_EQ(setups[3].notes, "s\xC3\xA9" "che, Jos\xC3\xA9\xE2\x80\x99s");
}

// A note is free text of our own writing; a ';' in it is no comment.
TEST_F(SetupFolder, ANoteKeepsItsSemicolons) {
    write(car() / "generic" / "n.ini", "[NOTES]\nVALUE=front ARB to 4; more wing\n[FUEL]\nVALUE=40 ; full tank\n");
    const auto setups = list("ks_bmw_m3", "");
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].notes, "front ARB to 4; more wing");
    EXPECT_EQ(setups[0].fuel, 40u);
}

TEST_F(SetupFolder, IdsThatCouldNameAnotherFolderAreRefused) {
    write(car() / "generic" / "g.ini");
    write(car() / "monza" / "m.ini");
    write(tmp_.path() / "Assetto Corsa" / "setups" / "generic" / "outside.ini");
    // The car id ".." would reach the setups folder itself, "a/b" a folder below another car.
    for (std::string_view bad_car : {"..", ".", "", "ks_bmw_m3/..", "ks_bmw_m3\\x"}) {
        EXPECT_TRUE(list(bad_car, "").empty()) << bad_car;
    }
    for (std::string_view bad_track : {"..", "../monza", "monza/"}) {
        const auto setups = list("ks_bmw_m3", bad_track);
        ASSERT_EQ(setups.size(), 1u) << bad_track;
        EXPECT_EQ(setups[0].source, "Generic");
    }
    EXPECT_TRUE(list("no_such_car", "monza").empty());
}

TEST(SetupsFolder, GivenFolderThenTheFoundDocumentsElseNone) {
    TempFolder given;
    TempFolder found;
    const auto finder = [&] { return std::optional<fs::path>(found.path()); };
    const auto no_documents = [] { return std::optional<fs::path>{}; };
    const std::string given_text = given.path().string();
    const std::string missing = (given.path() / "nothing-here").string();
    testing::write_file(given.path() / "file", "x");
    const std::string file_text = (given.path() / "file").string();

    const fs::path setups_below_given = given.path() / "Assetto Corsa" / "setups";
    const fs::path setups_below_found = found.path() / "Assetto Corsa" / "setups";
    EXPECT_EQ(setups_folder(given_text, finder), setups_below_given);
    EXPECT_EQ(setups_folder(file_text, finder), given.path() / "file" / "Assetto Corsa" / "setups");  // any entry
    EXPECT_EQ(setups_folder(missing, finder), setups_below_found);
    EXPECT_EQ(setups_folder(std::string_view{}, finder), setups_below_found);
    EXPECT_EQ(setups_folder(std::nullopt, finder), setups_below_found);
    EXPECT_EQ(setups_folder(std::nullopt, no_documents), std::nullopt);
    EXPECT_EQ(setups_folder(missing, [&] { return std::optional<fs::path>(missing); }), std::nullopt);

    // The listing takes the found Documents too.
    testing::write_file(setups_below_found / "car" / "generic" / "x.ini", "[FUEL]\nVALUE=1\n");
    EXPECT_EQ(list_setups("car", "", missing, finder).size(), 1u);
    EXPECT_TRUE(list_setups("car", "", std::nullopt, no_documents).empty());
}

TEST(SetupValues, WholeNumbersAsTheFileHoldsThem) {
    struct Case {
        std::string_view text;
        std::optional<std::uint32_t> as_unsigned;
        std::optional<std::int32_t> as_signed;
    } cases[] = {
        {"26", 26, 26},
        {"+26", 26, 26},
        {"0", 0u, 0},
        {"007", 7u, 7},
        {"-18", std::nullopt, -18},
        {"-1", std::nullopt, -1},
        {"4294967295", 4294967295u, std::nullopt},
        {"4294967296", std::nullopt, std::nullopt},
        {"2147483647", 2147483647u, 2147483647},
        {"-2147483648", std::nullopt, -2147483647 - 1},
        {"-2147483649", std::nullopt, std::nullopt},
        {"30.5", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"\xD9\xA3", std::nullopt, std::nullopt},  // an Arabic-Indic digit is not ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_setup_unsigned(c.text), c.as_unsigned) << c.text;
        EXPECT_EQ(parse_setup_signed(c.text), c.as_signed) << c.text;
    }
}

TEST_F(SetupFolder, SectionsFillTheirFieldsAndBadValuesGiveZero) {
    write(car() / "generic" / "s.ini",
          "[NOTES]\nVALUE=wet \"evening\"\n"
          "[FUEL]\nVALUE=30.5\n[FRONT_BIAS]\nVALUE=+62\n[engine_limiter]\nvalue=95\n"
          "[PRESSURE_LF]\nVALUE=-1\n[PRESSURE_RR]\nVALUE=26\n[CAMBER_LF]\nVALUE=-18\n[TOE_OUT_RR]\nVALUE=3\n"
          "[ROD_LENGTH_LR]\nVALUE=-7\n[DAMP_REBOUND_RF]\nVALUE=12\n[DIFF_COAST]\nOTHER=4\n[FINAL_RATIO]\nVALUE=2\n"
          "[INTERNAL_GEAR_2]\nVALUE=10\n[INTERNAL_GEAR_3]\nVALUE=11\n[INTERNAL_GEAR_4]\nVALUE=x\n"
          "[INTERNAL_GEAR_5]\nVALUE=13\n[INTERNAL_GEAR_10]\nVALUE=99\n[INTERNAL_GEAR_1]\nVALUE=98\n");
    const auto setups = list("ks_bmw_m3", "");
    ASSERT_EQ(setups.size(), 1u);
    const CarSetup& s = setups[0];
    EXPECT_EQ(s.notes, "wet \"evening\"");
    EXPECT_EQ(s.fuel, 0u);
    EXPECT_EQ(s.brake_bias, 62u);
    EXPECT_EQ(s.engine_limiter, 95u);  // names are matched without regard to case, as the game does
    EXPECT_EQ(s.pressure_lf, 0u);
    EXPECT_EQ(s.pressure_rr, 26u);
    EXPECT_EQ(s.camber_lf, -18);
    EXPECT_EQ(s.toe_rr, 3);
    EXPECT_EQ(s.rod_length_lr, -7);
    EXPECT_EQ(s.damp_rebound_rf, 12u);
    EXPECT_EQ(s.damp_bump_rf, 0u);
    EXPECT_EQ(s.diff_coast, 0u);
    EXPECT_EQ(s.final_ratio, 2u);
    EXPECT_EQ(s.gears, (std::vector<std::uint32_t>{10, 11, 13}));

    // Written back, the three gears are gears 2, 3 and 4.
    const std::string text = setup_ini_text(s);
    EXPECT_TRUE(text.ends_with("[INTERNAL_GEAR_2]\nVALUE=10\n[INTERNAL_GEAR_3]\nVALUE=11\n"
                               "[INTERNAL_GEAR_4]\nVALUE=13\n"))
        << text;
}

TEST(SetupIniText, MatchesTheGameLayout) {
    CarSetup s;
    s.name = "quali";
    s.source = "Generic";
    s.author = "Local";
    s.credits = "me";
    s.car_id = "ks_bmw_m3";
    s.notes = "line one\r\nline two";
    s.fuel = 30;
    s.brake_bias = 62;
    s.engine_limiter = 100;
    s.pressure_lf = 26;
    s.pressure_rf = 27;
    s.pressure_lr = 28;
    s.pressure_rr = 29;
    s.wing_1 = 4;
    s.wing_2 = 7;
    s.camber_lf = -25;
    s.camber_rf = -24;
    s.camber_lr = -15;
    s.camber_rr = -14;
    s.toe_lf = 1;
    s.toe_rf = 2;
    s.toe_lr = 3;
    s.toe_rr = -4;
    s.spring_lf = 80000;
    s.spring_rf = 80001;
    s.spring_lr = 90000;
    s.spring_rr = 90001;
    s.rod_length_lf = -2147483647 - 1;
    s.rod_length_rf = 0;
    s.rod_length_lr = 2147483647;
    s.rod_length_rr = 5;
    s.arb_front = 3;
    s.arb_rear = 2;
    s.damp_bump_lf = 11;
    s.damp_rebound_lf = 21;
    s.damp_bump_rf = 12;
    s.damp_rebound_rf = 22;
    s.damp_bump_lr = 13;
    s.damp_rebound_lr = 23;
    s.damp_bump_rr = 14;
    s.damp_rebound_rr = 24;
    s.diff_power = 40;
    s.diff_coast = 20;
    s.final_ratio = 4294967295u;
    s.gears = {5, 6};
    s.path = "/x.ini";
    s.from_cloud = true;

    const std::string golden =
        "[NOTES]\nVALUE=line one  line two\n\n"
        "[FUEL]\nVALUE=30\n\n"
        "[FRONT_BIAS]\nVALUE=62\n\n"
        "[ENGINE_LIMITER]\nVALUE=100\n\n"
        "[PRESSURE_LF]\nVALUE=26\n[PRESSURE_RF]\nVALUE=27\n[PRESSURE_LR]\nVALUE=28\n[PRESSURE_RR]\nVALUE=29\n\n"
        "[WING_1]\nVALUE=4\n[WING_2]\nVALUE=7\n\n"
        "[CAMBER_LF]\nVALUE=-25\n[CAMBER_RF]\nVALUE=-24\n[CAMBER_LR]\nVALUE=-15\n[CAMBER_RR]\nVALUE=-14\n"
        "[TOE_OUT_LF]\nVALUE=1\n[TOE_OUT_RF]\nVALUE=2\n[TOE_OUT_LR]\nVALUE=3\n[TOE_OUT_RR]\nVALUE=-4\n\n"
        "[SPRING_RATE_LF]\nVALUE=80000\n[SPRING_RATE_RF]\nVALUE=80001\n[SPRING_RATE_LR]\nVALUE=90000\n"
        "[SPRING_RATE_RR]\nVALUE=90001\n"
        "[ROD_LENGTH_LF]\nVALUE=-2147483648\n[ROD_LENGTH_RF]\nVALUE=0\n[ROD_LENGTH_LR]\nVALUE=2147483647\n"
        "[ROD_LENGTH_RR]\nVALUE=5\n"
        "[ARB_FRONT]\nVALUE=3\n[ARB_REAR]\nVALUE=2\n\n"
        "[DAMP_BUMP_LF]\nVALUE=11\n[DAMP_BUMP_RF]\nVALUE=12\n[DAMP_BUMP_LR]\nVALUE=13\n[DAMP_BUMP_RR]\nVALUE=14\n"
        "[DAMP_REBOUND_LF]\nVALUE=21\n[DAMP_REBOUND_RF]\nVALUE=22\n[DAMP_REBOUND_LR]\nVALUE=23\n"
        "[DAMP_REBOUND_RR]\nVALUE=24\n\n"
        "[DIFF_POWER]\nVALUE=40\n[DIFF_COAST]\nVALUE=20\n[FINAL_RATIO]\nVALUE=4294967295\n"
        "[INTERNAL_GEAR_2]\nVALUE=5\n[INTERNAL_GEAR_3]\nVALUE=6\n";
    EXPECT_EQ(setup_ini_text(s), golden);

    // No notes: the text starts with the fuel; no gears: it ends with the final ratio's value.
    s.notes.clear();
    s.gears.clear();
    const std::string bare = setup_ini_text(s);
    EXPECT_TRUE(bare.starts_with("[FUEL]\nVALUE=30\n\n[FRONT_BIAS]")) << bare;
    EXPECT_TRUE(bare.ends_with("[FINAL_RATIO]\nVALUE=4294967295\n")) << bare;
    EXPECT_EQ(bare.find('\r'), std::string::npos);
}

TEST_F(SetupFolder, AWrittenSetupReadsBackTheSame) {
    CarSetup s;
    s.notes = "fast";
    s.fuel = 12;
    s.camber_rr = -31;
    s.damp_rebound_lr = 9;
    s.gears = {1, 2, 3, 4, 5, 6, 7, 8};
    write(car() / "generic" / "back.ini", setup_ini_text(s));
    auto read = list("ks_bmw_m3", "");
    ASSERT_EQ(read.size(), 1u);
    s.name = "back";
    s.source = "Generic";
    s.author = "Local";
    s.car_id = "ks_bmw_m3";
    s.path = read[0].path;
    EXPECT_EQ(read[0], s);
}

TEST(SetupFileNames, SafeNamesAndInstallNames) {
    struct Safe {
        std::string_view text;
        std::string_view safe;
    } safe_cases[] = {
        {"a/b\\c", "abc"},
        {"../x", "x"},
        {"...", "."},
        {"....", "_unknown"},
        {"a..b", "ab"},
        {"./.", "_unknown"},
        {std::string_view("a\0b", 3), "ab"},
        {"con.ini", "_con.ini"},
        {"Com1", "_Com1"},
        {"nul", "_nul"},
        {"lpt9.txt", "_lpt9.txt"},
        {"COM10", "COM10"},
        {"COM0", "COM0"},
        {"console", "console"},
        {"a:b*c?", "a_b_c_"},
        {"setup été", "setup_été"},
        {"Трасса-1", "Трасса-1"},
        {"x²½", "x²½"},
        {"日本", "日本"},
        {"tab\there", "tab_here"},
        {"bad\xFFz", "bad_z"},
        {"", "_unknown"},
        {"///", "_unknown"},
        {"Local", "Local"},
    };
    for (const Safe& c : safe_cases) {
#ifdef _WIN32
        // Windows' character classes count ² but not ½ as a number.
        if (c.text == "x²½") continue;
#endif
        EXPECT_EQ(safe_setup_file_name(c.text), c.safe) << c.text;
    }

    struct Install {
        std::string_view author;
        std::string_view name;
        std::string_view file;
    } install_cases[] = {
        {"Local", "quali", "Local_quali.ini"},
        {"Server", "v2.", "Server_v2.ini"},
        {"Server", "v2...", "Server_v2.ini"},
        {"", "", "_unknown__unknown.ini"},
        {"a/b", "../../evil", "ab_evil.ini"},
        {"con", "race", "_con_race.ini"},
        {"J. Doe", "wet: 2", "J._Doe_wet__2.ini"},
        {"x", "...", "x_.ini"},
    };
    for (const Install& c : install_cases)
        EXPECT_EQ(install_file_name(c.author, c.name), c.file) << c.author << " / " << c.name;
    EXPECT_EQ(setup_file_name("Local", "quali"), "Local_quali.ini");
}

TEST(SetupOperationsRow, AssettoCorsaHasThemAndCompetizioneNone) {
    const GameInfo* ac = find_game("assetto_corsa");
    ASSERT_NE(ac, nullptr);
    ASSERT_NE(ac->setups, nullptr);
    EXPECT_NE(ac->setups->list_setups, nullptr);
    EXPECT_NE(ac->setups->setups_folder, nullptr);
    EXPECT_EQ(ac->setups->setup_file_name("Local", "quali"), "Local_quali.ini");
    CarSetup s;
    EXPECT_EQ(ac->setups->setup_ini_text(s), setup_ini_text(s));

    TempFolder docs;
    const std::string docs_text = docs.path().string();
    testing::write_file(docs.path() / "Assetto Corsa" / "setups" / "car" / "generic" / "a.ini", "");
    EXPECT_EQ(ac->setups->setups_folder(docs_text), docs.path() / "Assetto Corsa" / "setups");
    EXPECT_EQ(ac->setups->list_setups("car", "-", docs_text).size(), 1u);

    for (const GameInfo& row : game_registry()) {
        if (row.id != "assetto_corsa") {
            EXPECT_EQ(row.setups, nullptr) << row.id;
        }
    }
}

}  // namespace
}  // namespace korvane::games
