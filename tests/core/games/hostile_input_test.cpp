#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "games/assetto_corsa/ai_line.h"
#include "games/assetto_corsa/car_sheet.h"
#include "games/assetto_corsa/ini.h"
#include "games/steam_libraries.h"
#include "games/vdf.h"

namespace korvane::games {
namespace {

// Every cut and a few thousand byte flips of a good input: each parser must give a
// result or an error, never read outside what it was handed (the sanitizer build
// watches that).
template <typename Parse>
void survive_mutations(const std::string& good, Parse parse) {
    for (std::size_t cut = 0; cut <= good.size(); ++cut) {
        const std::string part = good.substr(0, cut);
        parse(std::string_view(part));
    }
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) {
            bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
        }
        parse(std::string_view(bytes));
    }
}

std::string small_ai_file() {
    std::string b;
    auto i32 = [&](std::int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto f32 = [&](float v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    i32(7), i32(3), i32(0), i32(3);
    for (int i = 0; i < 3; ++i) f32(float(i)), f32(0), f32(float(i * 2)), f32(float(i * 10)), i32(i);
    i32(3);
    for (int i = 0; i < 3 * 18; ++i) f32(float(i % 7));
    return b;
}

TEST(HostileInput, AiLines) {
    survive_mutations(small_ai_file(), [](std::string_view b) {
        if (auto spline = parse_ai_spline(b)) {
            EXPECT_LE(spline->points.size() * 20, b.size());
            (void)circuit_line_from(*spline);
            (void)pit_lane_from(*spline);
        }
    });
}

TEST(HostileInput, SteamFiles) {
    const std::string vdf =
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/a/b\\\\c\"\n\t\t\"apps\"\n\t\t{\n"
        "\t\t\t\"244210\"\t\t\"1\"\n\t\t}\n\t}\n\t\"1\"\t\"/old\"\n}\n";
    survive_mutations(vdf, [](std::string_view b) { (void)parse_library_folders(b); });
    survive_mutations("\"AppState\" { \"installdir\" \"assettocorsa\" }",
                      [](std::string_view b) { (void)manifest_install_dir(b); });
}

TEST(HostileInput, IniAndCarSheets) {
    survive_mutations("[SECTION_0]\nIN=0.1\nOUT=0.2\nTEXT=Turn\n[SECTION_1]\nIN=0.9\n",
                      [](std::string_view b) { (void)parse_ini(b); });
    survive_mutations(
        "\xEF\xBB\xBF{\"name\": \"Car\", \"torqueCurve\": [[\"1000\", 100], [2000, 150],],\n"
        "// note\n\"powerCurve\": [[1000, 20]]}",
        [](std::string_view b) { (void)parse_car_sheet(b); });
    survive_mutations(std::string("\xFF\xFE{\0\"\0n\0\"\0:\0\"\0G\0\"\0}\0", 18),
                      [](std::string_view b) { (void)parse_car_sheet(b); });
}

}  // namespace
}  // namespace korvane::games
