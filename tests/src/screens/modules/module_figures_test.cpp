// What the MODULES detail says of a module, worked out without a window: the requirement and
// dependents lines, the download size over the closure, the buttons by state, the program
// version check, the docs label and the shelf's count.

#include <gtest/gtest.h>

#include "module_fixture.h"
#include "screens/modules/module_figures.h"

namespace korvane {
namespace {

using testing::fetched;
using testing::module_entry;

TEST(ModuleFigures, RequirementLineNamesWhatIsStillToGet) {
    const std::vector<Module> list{module_entry("a", "Alpha"), module_entry("b", "Beta"),
                                   module_entry("c", "Gamma", {"a", "b"}), module_entry("d", "Delta", {"a"})};
    struct Case {
        std::size_t module;
        Installed installed;
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {2, {}, "Needs Alpha and Beta — downloading this brings them with it."},
        {2, {{"b"}, {}}, "Needs Alpha — downloading this brings it with it."},
        {2, {{}, {"a", "b"}}, std::nullopt},
        {3, {}, "Needs Alpha — downloading this brings it with it."},
        {0, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(requirements_line(list, list[c.module], c.installed), c.line) << list[c.module].id;
    }
}

TEST(ModuleFigures, DependentsLineCountsOnlyInstalledOnes) {
    const std::vector<Module> list{module_entry("base", "Base"), module_entry("a", "A", {"base"}),
                                   module_entry("b", "B", {"a"}), module_entry("c", "C", {"base"}),
                                   module_entry("other", "Other")};
    EXPECT_EQ(dependents_line(list, list[0], {{"a", "b", "c"}, {}}),
              "A, B and C depend on this and would go with it.");
    EXPECT_EQ(dependents_line(list, list[0], {{}, {"b"}}), "B depends on this and would go with it.");
    EXPECT_EQ(dependents_line(list, list[0], {{"other"}, {"other"}}), std::nullopt);
}

TEST(ModuleFigures, DownloadSizeSumsTheFetchedModulesOfTheClosure) {
    const std::vector<Module> list{module_entry("prog", "In the program"), module_entry("p1", "Pack one", {}, fetched(12)),
                                   module_entry("p2", "Pack two", {"p1", "prog"}, fetched(30))};
    EXPECT_EQ(download_kb(list, "p2"), 42u);
    EXPECT_EQ(download_kb(list, "p1"), 12u);
    EXPECT_EQ(download_kb(list, "prog"), 0u);
}

TEST(ModuleFigures, ButtonsFollowTheStateAndTheDownload) {
    struct Case {
        ModuleState state;
        bool download;
        std::vector<std::pair<std::string, bool>> buttons;  // caption, secondary
    };
    const Case cases[] = {
        {ModuleState::NotInstalled, true, {{"DOWNLOAD · 7 KB", false}}},
        {ModuleState::NotInstalled, false, {{"TURN ON", false}}},
        {ModuleState::Downloaded, false, {{"TURN ON", false}}},
        {ModuleState::Downloaded, true, {{"TURN ON", false}, {"DELETE", true}}},
        {ModuleState::On, false, {{"TURN OFF", true}}},
        {ModuleState::On, true, {{"TURN OFF", true}, {"DELETE", true}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, bool>> got;
        for (const ActionButton& b : action_buttons(c.state, c.download, 7)) got.emplace_back(b.caption, b.secondary);
        EXPECT_EQ(got, c.buttons) << static_cast<int>(c.state) << c.download;
    }
    // After a failed download the retry comes first, whatever the state.
    const Case failed[] = {
        {ModuleState::NotInstalled, true, {{"DOWNLOAD AGAIN · 7 KB", false}}},
        {ModuleState::Downloaded, true, {{"DOWNLOAD AGAIN · 7 KB", false}, {"DELETE", true}}},
        {ModuleState::On, true, {{"DOWNLOAD AGAIN · 7 KB", false}, {"TURN OFF", true}, {"DELETE", true}}},
    };
    for (const Case& c : failed) {
        std::vector<std::pair<std::string, bool>> got;
        for (const ActionButton& b : action_buttons(c.state, c.download, 7, true)) got.emplace_back(b.caption, b.secondary);
        EXPECT_EQ(got, c.buttons) << static_cast<int>(c.state);
        EXPECT_EQ(state_word(c.state, true, true).text, "DOWNLOAD FAILED");
    }
}

TEST(ModuleFigures, StateWordsAndVersions) {
    EXPECT_EQ(state_word(ModuleState::NotInstalled, true).text, "NOT DOWNLOADED");
    EXPECT_EQ(state_word(ModuleState::NotInstalled, false).text, "OFF");
    EXPECT_EQ(state_word(ModuleState::NotInstalled, false).colour, ui::rgb(130, 130, 130));
    EXPECT_EQ(state_word(ModuleState::Downloaded, true).text, "DOWNLOADED");
    EXPECT_EQ(state_word(ModuleState::On, true).text, "ON");
    EXPECT_EQ(module_state({{"x"}, {"x"}}, "x"), ModuleState::On);
    EXPECT_EQ(module_state({{"x"}, {}}, "x"), ModuleState::Downloaded);
    EXPECT_EQ(module_state({{}, {}}, "x"), ModuleState::NotInstalled);

    EXPECT_FALSE(needs_newer_program(""));
    EXPECT_FALSE(needs_newer_program("0.4.8"));
    EXPECT_FALSE(needs_newer_program("v0.4.7"));
    EXPECT_TRUE(needs_newer_program("0.4.9"));
    EXPECT_TRUE(needs_newer_program("0.10"));
    EXPECT_EQ(newer_program_line("0.5.0"), "Needs Korvane 0.5.0 — this is 0.4.8. Update the program and it will be here.");
}

TEST(ModuleFigures, DocsLabelAndDates) {
    EXPECT_EQ(docs_label("https://https://korvane.example/modules//"), "korvane.example/modules ↗");
    EXPECT_EQ(docs_label("http://plain.example/"), "http://plain.example ↗");
    Module m = module_entry("x", "X");
    EXPECT_EQ(dates_line(m), "v1.0 · someone · added 2026-01-01 · changed 2026-02-01");
    m.needs = "Frames.";
    EXPECT_EQ(dates_line(m), "v1.0 · someone · added 2026-01-01 · changed 2026-02-01\nFrames.");
    EXPECT_EQ(on_line(std::nullopt), "On.");
    EXPECT_EQ(on_line(std::string("LOOK")),
              "On. Its tab, LOOK, is in the FROM MODULES ▾ menu at the end of the tab bar.");
    Module kvl = module_entry("kvl", "Screen language");
    EXPECT_EQ(docs_note(kvl, ModuleState::On), "every channel, every function, every action, every line of a screen");
    EXPECT_EQ(docs_note(m, ModuleState::Downloaded), "what it does and every setting it has") << "not the language's note";
    EXPECT_EQ(docs_note(m, ModuleState::NotInstalled), "what it can do, before you turn it on");
    EXPECT_EQ(failure_line("Pack", "the site answered 404"),
              "Pack did not arrive: the site answered 404\nDOWNLOAD AGAIN tries once more.");
}

TEST(ModuleFigures, ShelfCountIsOverTheWholeList) {
    const std::vector<Module> list{module_entry("a", "A"), module_entry("b", "B"), module_entry("c", "C")};
    EXPECT_EQ(shelf_count_line(list, {{}, {"a", "c", "gone"}}),
              "2 on, of 3. Off, a module costs nothing at all — not the memory and not the frames.");
    EXPECT_EQ(shelf_count_line({}, {}),
              "0 on, of 0. Off, a module costs nothing at all — not the memory and not the frames.");
    std::vector<Module> with_newer = list;
    with_newer.push_back(module_entry("later", "Later"));
    with_newer.back().since = "9.0";
    EXPECT_EQ(shelf_count_line(with_newer, {{}, {"a", "later"}}),
              "1 on, of 3. Off, a module costs nothing at all — not the memory and not the frames.")
        << "a module this version cannot run is not counted";
    EXPECT_FALSE(shows_filter_row(8));
    EXPECT_TRUE(shows_filter_row(9));
}

}  // namespace
}  // namespace korvane
