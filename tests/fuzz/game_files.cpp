// The simulator's own text files that Korvane reads: INI files (sections, DRS zones, tyre
// pressures), ui_car.json, and Steam's libraryfolders.vdf and appmanifest files. The first
// byte picks the reader; the rest is the file.

#include "fuzz/support/fuzz_target.h"
#include "games/assetto_corsa/car_sheet.h"
#include "games/assetto_corsa/ini.h"
#include "games/assetto_corsa/track_files.h"
#include "games/assetto_corsa/tyres.h"
#include "games/steam_libraries.h"
#include "games/vdf.h"

std::vector<std::string> korvane::fuzz::seeds() {
    using korvane::fuzz::for_reader;
    return {
        for_reader(0, "[SECTION_0]\nIN=0.05\nOUT=0.12\nTEXT=Variante del Rettifilo\n[SECTION_1]\nIN=0.9\nOUT=0.02\n"
                      "TEXT=Parabolica\n"),
        for_reader(0, "[ZONE_0]\nDETECTION=0.95\nSTART=0.98\nEND=0.1\n"),
        for_reader(1, "[HEADER]\nVERSION=10\n[COMPOUND_DEFAULT]\nINDEX=1\n[FRONT]\nNAME=Hard\nSHORT_NAME=H\n"
                      "PRESSURE_IDEAL=27.5\n[REAR]\nNAME=Hard\nSHORT_NAME=H\nPRESSURE_IDEAL=27\n[FRONT_1]\nNAME=Soft\n"
                      "SHORT_NAME=S\nPRESSURE_IDEAL=26\n"),
        for_reader(2, R"({"name": "Ferrari 488 GT3", "torqueCurve": [["1000", "300"], ["6000", "560"]],
                          "powerCurve": [["1000", "40"], ["7000", "500"],], /* comment */ "tags": ["gt3"]})"),
        for_reader(3, "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.steam/steam\"\n\t}\n}\n"),
        for_reader(4, "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.steam/steam\"\n\t\t\"apps\"\n"
                      "\t\t{\n\t\t\t\"244210\"\t\t\"12345\"\n\t\t}\n\t}\n}\n"),
        for_reader(5, "\"AppState\"\n{\n\t\"appid\"\t\t\"244210\"\n\t\"installdir\"\t\t\"assettocorsa\"\n}\n"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    switch (korvane::fuzz::pick_reader(data[0], 6)) {
        case 0: {
            const korvane::games::IniFile ini = korvane::games::parse_ini(text);
            static_cast<void>(korvane::games::sections_from_ini(ini));
            static_cast<void>(korvane::games::drs_zones_from_ini(ini));
            break;
        }
        case 1: {
            const korvane::games::IniFile ini = korvane::games::parse_ini(text);
            for (std::string_view compound : {"", "Soft", "S", "Hard (H)", "x"})
                static_cast<void>(korvane::games::ideal_pressures(ini, compound));
            break;
        }
        case 2: static_cast<void>(korvane::games::parse_car_sheet(text)); break;
        case 3: static_cast<void>(korvane::games::parse_vdf(text)); break;
        case 4: static_cast<void>(korvane::games::parse_library_folders(text)); break;
        case 5: static_cast<void>(korvane::games::manifest_install_dir(text)); break;
    }
    return 0;
}
