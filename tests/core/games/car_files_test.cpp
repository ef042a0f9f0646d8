#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "games/assetto_corsa/car_sheet.h"
#include "games/assetto_corsa/tyres.h"

namespace korvane::games {
namespace {

using korvane::testing::TempFolder;

using Curve = std::vector<std::array<float, 2>>;

TEST(CarSheet, ReadsNameAndCurvesInFileOrder) {
    auto sheet = parse_car_sheet(R"({
        "name": "Mazda MX-5 Cup", "brand": "Mazda", "tags": ["#Cup"],
        "specs": {"bhp": "160bhp"},
        "torqueCurve": [["1000", "120"], ["4000", "180.5"], [6500, 160]],
        "powerCurve": [[1000, 17], [6500, 150]]
    })");
    ASSERT_TRUE(sheet) << sheet.error();
    EXPECT_EQ(sheet->name, "Mazda MX-5 Cup");
    EXPECT_EQ(sheet->torque_curve, (Curve{{1000, 120}, {4000, 180.5F}, {6500, 160}}));
    EXPECT_EQ(sheet->power_curve, (Curve{{1000, 17}, {6500, 150}}));
}

TEST(CarSheet, ToleratesTheIrregularitiesCarFilesComeWith) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF{\"name\": \"A\"}", "A"},
        {"raw tab and line break in a text", "{\"name\": \"B\tC\nD\", \"description\": \"x\r\ny\"}", "B C D"},
        {"trailing commas", "{\"name\": \"E\", \"torqueCurve\": [[1, 2],],}", "E"},
        {"comments", "{// made by hand\n\"name\": \"F\" /* end */}", "F"},
        {"Latin-1 bytes", "{\"name\": \"Citro\xEBn\"}", "Citro\xC3\xABn"},
        {"Windows-1252 marks", "{\"name\": \"Ren\x80 \x93GT\x94\"}", "Ren\xE2\x82\xAC \xE2\x80\x9CGT\xE2\x80\x9D"},
        {"UTF-16 with a mark", std::string("\xFF\xFE{\0\"\0n\0a\0m\0e\0\"\0:\0\"\0G\0\"\0}\0", 26), "G"},
        {"no name", "{\"brand\": \"x\"}", ""},
    };
    for (const auto& c : cases) {
        auto sheet = parse_car_sheet(c.bytes);
        ASSERT_TRUE(sheet) << c.what << ": " << sheet.error();
        EXPECT_EQ(sheet->name, c.name) << c.what;
    }
}

TEST(CarSheet, SkipsPointsThatAreNotTwoNumbers) {
    auto sheet = parse_car_sheet(R"({"torqueCurve": [[1000], ["a", "b"], [2000, 100], 5, [3000, null],
                                     ["1e60", 1], [4000, 120, 9]], "powerCurve": "none"})");
    ASSERT_TRUE(sheet) << sheet.error();
    EXPECT_EQ(sheet->torque_curve, (Curve{{2000, 100}, {4000, 120}}));
    EXPECT_TRUE(sheet->power_curve.empty());
}

TEST(CarSheet, UnreadableOrOversizedFilesAreErrors) {
    EXPECT_FALSE(parse_car_sheet("{\"name\": "));
    EXPECT_FALSE(parse_car_sheet("[1, 2]"));
    EXPECT_FALSE(parse_car_sheet(std::string(k_max_car_sheet_bytes + 1, ' ')));

    std::string many = "{\"torqueCurve\": [";
    for (std::size_t i = 0; i < k_max_curve_points + 50; ++i) many += "[1, 2],";
    many += "]}";
    auto sheet = parse_car_sheet(many);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->torque_curve.size(), k_max_curve_points);
}

TEST(CarSheet, TheCarFolderComesOnlyFromAPlainId) {
    TempFolder install;
    install.write("content/cars/abarth500/ui/ui_car.json", "{\"name\": \"Abarth 500\"}");
    const auto folder = car_folder(install.path(), "abarth500");
    ASSERT_TRUE(folder);
    auto sheet = read_car_sheet(*folder);
    ASSERT_TRUE(sheet) << sheet.error();
    EXPECT_EQ(sheet->name, "Abarth 500");
    EXPECT_FALSE(read_car_sheet(install.path() / "content/cars/missing"));
    for (std::string_view bad : {"", ".", "..", "../../etc", "a/b"}) EXPECT_FALSE(car_folder(install.path(), bad)) << bad;
}

const char* k_tyres = "[HEADER]\nVERSION=10\n"
                      "[COMPOUND_DEFAULT]\nINDEX=1\n"
                      "[FRONT]\nNAME=Street\nSHORT_NAME=ST\nPRESSURE_IDEAL=30\n"
                      "[REAR]\nNAME=Street\nSHORT_NAME=ST\nPRESSURE_IDEAL=31\n"
                      "[THERMAL_FRONT]\nPRESSURE_IDEAL=99\n"
                      "[FRONT_1]\nNAME=Semislicks\nSHORT_NAME=SM\nPRESSURE_IDEAL=26.5\n"
                      "[REAR_1]\nNAME=Semislicks\nSHORT_NAME=SM\nPRESSURE_IDEAL=27.5\n"
                      "[FRONT_2]\nNAME=Broken\nSHORT_NAME=BR\n"
                      "[REAR_2]\nNAME=Broken\nSHORT_NAME=BR\nPRESSURE_IDEAL=27\n";

TEST(Tyres, IdealPressuresOfTheFittedCompound) {
    const IniFile ini = parse_ini(k_tyres);
    struct Case {
        std::string_view compound;
        std::optional<TyrePressures> want;
    } cases[] = {
        {"Street", TyrePressures{30, 31}},
        {"st", TyrePressures{30, 31}},
        {"Semislicks (SM)", TyrePressures{26.5F, 27.5F}},
        {"SM", TyrePressures{26.5F, 27.5F}},
        {"", TyrePressures{26.5F, 27.5F}},  // the default compound
        {"Broken", std::nullopt},          // no front pressure
        {"Slicks", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = ideal_pressures(ini, c.compound);
        EXPECT_EQ(got ? std::optional(*got) : std::nullopt, c.want) << c.compound;
    }
}

// What real tyres.ini files look like: comments after values, CRLF, a BOM, Content Manager's
// own sections, compounds written out of order.
TEST(Tyres, ReadsTheFilesUsersReallyHave) {
    const IniFile ini = parse_ini("\xEF\xBB\xBF[HEADER]\r\nVERSION=10\t; v10\r\n"
                                  "[__CM_TYRES_PREVIEW]\r\nNAME=ignored\r\n"
                                  "[COMPOUND_DEFAULT]\r\nINDEX=1  ; the semislicks\r\n"
                                  "[FRONT_1]\r\nNAME=Semislicks ; comment\r\nSHORT_NAME=SM\r\nPRESSURE_IDEAL=39\t\t\t;Ideal pressure for grip\r\n"
                                  "[REAR_1]\r\nNAME=Semislicks ; comment\r\nSHORT_NAME=SM\r\nPRESSURE_IDEAL=40;\r\n"
                                  "[FRONT]\r\nNAME=Street\r\nSHORT_NAME=ST\r\nPRESSURE_IDEAL=17 // vintage\r\n"
                                  "[REAR]\r\nNAME=Street\r\nSHORT_NAME=ST\r\nPRESSURE_IDEAL=18\r\n");
    struct Case {
        std::string_view compound;
        std::optional<TyrePressures> want;
    } cases[] = {
        {"", TyrePressures{39, 40}},
        {"Semislicks", TyrePressures{39, 40}},
        {"Semislicks (SM)", TyrePressures{39, 40}},
        {"Street", TyrePressures{17, 18}},
    };
    for (const auto& c : cases) {
        auto got = ideal_pressures(ini, c.compound);
        ASSERT_TRUE(got) << c.compound << ": " << got.error();
        EXPECT_EQ(*got, c.want) << c.compound;
    }
}

// A file that is there but gives no pressure says why, naming the section and the key.
TEST(Tyres, APressureThatCannotBeReadIsSaidWithItsSectionAndKey) {
    TempFolder car;
    car.write("data/tyres.ini", "[FRONT]\nNAME=Street\nPRESSURE_IDEAL=3O\n[REAR]\nNAME=Street\nPRESSURE_IDEAL=30\n");
    auto read = read_ideal_pressures(car.path(), "Street");
    ASSERT_TRUE(read);
    ASSERT_FALSE(*read);
    EXPECT_NE(read->error().find("tyres.ini"), std::string::npos) << read->error();
    EXPECT_NE(read->error().find("[FRONT] PRESSURE_IDEAL \"3O\""), std::string::npos) << read->error();
    auto missing = read_ideal_pressures(car.path(), "Slicks");
    ASSERT_TRUE(missing && !*missing);
    EXPECT_NE(missing->error().find("no compound is named \"Slicks\""), std::string::npos) << missing->error();
}

TEST(Tyres, APackedCarHasNoPressures) {
    TempFolder car;
    car.write("data.acd", "packed");
    EXPECT_FALSE(read_ideal_pressures(car.path(), "Street"));
    car.write("data/tyres.ini", k_tyres);
    auto read = read_ideal_pressures(car.path(), "Street");
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(**read, (TyrePressures{30, 31}));
}

}  // namespace
}  // namespace korvane::games
