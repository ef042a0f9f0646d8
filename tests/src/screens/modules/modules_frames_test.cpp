// The MODULES screen in headless frames over a scratch data folder: the buttons pressed as the
// pointer would, with what they write to modules.json, the downloads they start (through an
// injected starter) and what the detail and the shelf show for each kind of module.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "live/live_state.h"
#include "module_fixture.h"
#include "modules/installed.h"
#include "modules/module_list.h"
#include "modules/module_files.h"
#include "modules/packs.h"
#include "screens/modules/modules_screen.h"
#include "support/http_server.h"
#include "support/scratch_data_folder.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/repaint.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using testing::fetched;
using testing::module_entry;

class ModulesFrames : public korvane::testing::ScratchDataFolder {
protected:
    void TearDown() override {
        for (const Module& m : list_) set_module_status(m.id, StatusChange::Clear);
        remembered_module_choice().reset();
        ScratchDataFolder::TearDown();
    }

    ModulesScreen& open(std::vector<Module> list, Installed installed, std::string chosen) {
        list_ = std::move(list);
        screen_ = std::make_unique<ModulesScreen>(
            std::move(installed), std::move(chosen), std::span<const Module>(list_), [this](const std::string& id) { started_.push_back(id); },
            [this](std::string_view url) { opened_.emplace_back(url); });
        draw();
        return *screen_;
    }
    // The screen as the rebuild after a save makes it: modules.json read again.
    void reopen() { open(list_, read_installed(), screen_->chosen); }

    void draw() { ui_.frame([&] { screen_->ui(live_); }); }
    bool seen(std::string_view text) const {
        return ui_.find_text(text) != nullptr || ui::find_control(text).has_value();
    }
    void press(std::string_view caption) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), [&] { screen_->ui(live_); });
        ui_.mouse_away();
        draw();
    }
    // Texts of the last frame drawn at a size.
    std::vector<std::string> texts_at(float size) const {
        std::vector<std::string> out;
        for (const ui::DrawRecord* r : ui_.texts()) {
            if (r->size == size) out.push_back(r->text);
        }
        return out;
    }

    ui::testing::HeadlessUi ui_{ImVec2(1280.0f, 1600.0f)};
    LiveState live_;
    std::vector<Module> list_;
    std::unique_ptr<ModulesScreen> screen_;
    std::vector<std::string> started_;
    std::vector<std::string> opened_;
};

std::vector<Module> program_list() { return builtin_modules("https://korvane.example"); }

TEST_F(ModulesFrames, DownloadSavesTheClosureAndStartsEachFetch) {
    open(program_list(), {}, "tyres");
    EXPECT_TRUE(seen("NOT DOWNLOADED"));
    const auto kb = std::get<Fetched>(find_module(list_, "tyres")->carried).kb;
    const std::string caption = fmt::format("DOWNLOAD · {} KB", kb);
    ASSERT_TRUE(seen(caption));

    press(caption);
    const Installed saved = read_installed();
    EXPECT_EQ(saved.downloaded, (std::vector<std::string>{"kvl", "tyres"}));
    EXPECT_TRUE(saved.enabled.empty());
    EXPECT_EQ(started_, std::vector<std::string>{"tyres"});
    ASSERT_TRUE(module_status_text("tyres").has_value());
    EXPECT_FALSE(module_status_text("tyres")->has_value());

    // The same frame's screen went on drawing from its own lists; the rebuild reads the file.
    ui::take_repaint_deadline();
    reopen();
    EXPECT_TRUE(seen("DOWNLOADED"));
    EXPECT_TRUE(seen("TURN ON"));
    EXPECT_TRUE(seen("DELETE"));
    EXPECT_TRUE(seen("fetching Tyre and brake channels…"));
    const auto deadline = ui::take_repaint_deadline();
    ASSERT_TRUE(deadline);
    EXPECT_LE(*deadline - ui::RepaintClock::now(), std::chrono::milliseconds(200));

    set_module_status("tyres", std::string("the site answered 404"));
    draw();
    EXPECT_TRUE(seen("Tyre and brake channels did not arrive: the site answered 404\nDOWNLOAD AGAIN tries once more."));
    EXPECT_FALSE(seen("fetching Tyre and brake channels…"));
}

// A pack that answered 404 reads as failed, and the button it names fetches again; a second
// answer that works leaves the module downloaded with its pack on disk.
TEST_F(ModulesFrames, AFailedDownloadReadsAsFailedAndItsButtonRetries) {
    int status = 404;
    testing::LoopbackServer server([&](const std::string&) {
        return testing::Reply{status, R"({"id": "tyres", "name": "T", "version": "1", "about": "a", "channels": []})"};
    });
    const NetOptions options{server.base(), {}, nullptr};
    open(program_list(), {}, "tyres");
    screen_->start_download = [&](const std::string& id) { module_download_body(list_, id, options); };
    const auto kb = std::get<Fetched>(find_module(list_, "tyres")->carried).kb;

    press(fmt::format("DOWNLOAD · {} KB", kb));
    reopen();
    screen_->start_download = [&](const std::string& id) { module_download_body(list_, id, options); };
    draw();
    EXPECT_TRUE(seen("DOWNLOAD FAILED"));
    EXPECT_FALSE(seen("DOWNLOADED"));
    EXPECT_FALSE(seen("TURN ON"));
    EXPECT_TRUE(seen("Tyre and brake channels did not arrive: the site answered 404 Not Found\nDOWNLOAD AGAIN tries "
                     "once more."));
    const std::string again = fmt::format("DOWNLOAD AGAIN · {} KB", kb);
    ASSERT_TRUE(seen(again));
    EXPECT_TRUE(seen("DELETE"));

    // The next run forgets the failure but still finds the pack missing.
    set_module_status("tyres", StatusChange::Clear);
    reopen();
    EXPECT_TRUE(seen("DOWNLOAD FAILED"));
    EXPECT_TRUE(seen("Tyre and brake channels is not on this computer: its download did not arrive.\nDOWNLOAD AGAIN "
                     "fetches it."));
    screen_->start_download = [&](const std::string& id) { module_download_body(list_, id, options); };

    status = 200;
    press(again);
    reopen();
    EXPECT_TRUE(std::filesystem::exists(pack_path("tyres")));
    EXPECT_TRUE(seen("DOWNLOADED"));
    EXPECT_FALSE(seen("DOWNLOAD FAILED"));
    EXPECT_TRUE(seen("TURN ON"));
    EXPECT_FALSE(seen(again));
    EXPECT_FALSE(seen("did not arrive"));
}

TEST_F(ModulesFrames, TurnOffAndDeleteTakeTheDependentsWithThem) {
    std::vector<Module> list{module_entry("base", "Base", {}, fetched(5)), module_entry("a", "A", {"base"}),
                             module_entry("b", "B", {"a"}), module_entry("other", "Other")};
    const std::vector<std::string> all{"base", "a", "b", "other"};
    testing::write_file(pack_path("base"), "{}");  // its download arrived
    open(list, {all, all}, "base");
    EXPECT_TRUE(seen("A and B depend on this and would go with it."));
    EXPECT_TRUE(seen("On."));

    press("TURN OFF");
    EXPECT_EQ(read_installed(), (Installed{all, {"other"}}));

    reopen();
    EXPECT_TRUE(seen("DOWNLOADED"));
    press("DELETE");
    EXPECT_EQ(read_installed(), (Installed{{"other"}, {"other"}}));
}

TEST_F(ModulesFrames, TheFilterRowComesWithTheNinthModule) {
    open(program_list(), {}, "kvl");
    EXPECT_FALSE(seen("ALL"));

    std::vector<Module> nine = program_list();
    nine.push_back(module_entry("v2", "More visuals", {}, InTheProgram{}, ModuleCategory::Visuals));
    nine.push_back(module_entry("a2", "More analysis"));
    open(nine, {{}, {"look", "motion"}}, "kvl");
    for (const char* f : {"ALL", "ANALYSIS", "VISUALS", "CUSTOM"}) EXPECT_TRUE(ui::find_control(f)) << f;
    const auto heading = [&](std::string_view text) { return std::ranges::count(texts_at(11.0f), text) > 0; };
    EXPECT_TRUE(heading("CUSTOMISATION"));

    press("VISUALS");
    EXPECT_EQ(screen_->filter, 1);
    EXPECT_TRUE(seen("More visuals"));
    EXPECT_FALSE(seen("More analysis"));
    EXPECT_FALSE(heading("ANALYSIS"));
    EXPECT_TRUE(heading("VISUALS"));

    // A category without a module leaves the note, and the count still covers the whole list.
    std::erase_if(nine, [](const Module& m) { return m.category == ModuleCategory::Customisation; });
    nine.push_back(module_entry("a3", "Third analysis"));
    open(nine, {{}, {"motion"}}, "kvl");
    press("CUSTOM");
    EXPECT_TRUE(seen("Nothing on this shelf yet."));
    EXPECT_TRUE(seen("1 on, of 9. Off, a module costs nothing at all — not the memory and not the frames."));
}

TEST_F(ModulesFrames, AShelfClickChoosesAndIsRemembered) {
    open(program_list(), {}, "kvl");
    press("Call Outs");
    EXPECT_EQ(screen_->chosen, "callout");
    EXPECT_EQ(remembered_module_choice(), "callout");
    EXPECT_TRUE(seen("CALL OUTS"));
    EXPECT_EQ(make_modules_screen()->chosen, "callout");

    // A remembered module that left the list: the first module's detail, no row lit.
    open(program_list(), {}, "gone");
    EXPECT_TRUE(seen("KVL STUDIO"));
    for (const ui::DrawRecord* r : ui_.records(ui::DrawRecord::Kind::Line)) {
        EXPECT_FALSE(r->width == 2.0f && r->rect.min.x == r->rect.max.x) << "a lit row";
    }
}

TEST_F(ModulesFrames, EachShelfRowSaysWhatItsModuleIs) {
    open(program_list(), {}, "kvl");
    for (const Module& m : program_list()) {
        const ui::DrawRecord* name = ui_.find_text(m.name);
        const ui::DrawRecord* summary = ui_.find_text(m.summary);
        ASSERT_NE(name, nullptr) << m.name;
        ASSERT_NE(summary, nullptr) << m.name << ": its summary under the name";
        EXPECT_GT(summary->rect.min.y, name->rect.min.y) << m.name;
        EXPECT_EQ(summary->colour, ui::current_theme().weak_text) << m.name;
    }
}

TEST_F(ModulesFrames, AnEmptyListShowsTheShelfAlone) {
    open({}, {}, "");
    EXPECT_TRUE(seen("Nothing on this shelf yet."));
    EXPECT_TRUE(seen("0 on, of 0. Off, a module costs nothing at all — not the memory and not the frames."));
    EXPECT_FALSE(seen("TURN ON"));
}

TEST_F(ModulesFrames, TheDetailOfEachKindOfModule) {
    Module plain = module_entry("plain", "Plain");
    plain.docs = "https://https://korvane.example/plain//";
    Module newer = module_entry("newer", "Newer");
    newer.since = "0.5.0";
    Module same = module_entry("same", "Same");
    same.since = "0.4.8";
    Module about = module_entry("about", "About");
    about.about = "uses `best` and `last`";
    about.cost = ModuleCost::Heavy;
    std::vector<Module> list{plain, newer, same, about, module_entry("ra", "Req A"), module_entry("rb", "Req B"),
                             module_entry("two", "Two", {"ra", "rb"}, fetched(9)),
                             module_entry("pack", "Pack", {"plain"}, fetched(12))};
    struct Case {
        std::string chosen;
        Installed installed;
        std::vector<std::string> shown;
        std::vector<std::string> not_shown;
    };
    const Case cases[] = {
        {"plain", {}, {"OFF", "TURN ON", "korvane.example/plain ↗", "what it can do, before you turn it on"},
         {"DELETE", "NOT DOWNLOADED"}},
        {"pack", {}, {"NOT DOWNLOADED", "DOWNLOAD · 12 KB", "12 KB"}, {"TURN ON"}},
        {"two", {}, {"Needs Req A and Req B — downloading this brings them with it.", "DOWNLOAD · 9 KB"}, {}},
        {"newer", {}, {"Needs Korvane 0.5.0 — this is 0.4.8. Update the program and it will be here."},
         {"TURN ON", "DOWNLOAD · 0 KB"}},
        {"same", {}, {"TURN ON"}, {"Needs Korvane 0.4.8 — this is 0.4.8. Update the program and it will be here."}},
        {"about", {{"about"}, {"about"}}, {"uses best and last", "HEAVY", "TURN OFF", "On.",
          "Draws every frame while its screen is open, and will take frames from the game on anything but a "
          "strong machine. Off, it costs nothing at all."}, {"uses `best` and `last`"}},
        {"plain", {{"plain"}, {"plain"}}, {"what it does and every setting it has"},
         {"what it can do, before you turn it on", "every channel, every function, every action, every line of a screen"}},
    };
    for (const Case& c : cases) {
        open(list, c.installed, c.chosen);
        for (const auto& s : c.shown) EXPECT_TRUE(seen(s)) << c.chosen << ": " << s;
        for (const auto& s : c.not_shown) EXPECT_FALSE(seen(s)) << c.chosen << ": " << s;
    }

    open(list, {}, "plain");
    press("korvane.example/plain ↗");
    EXPECT_EQ(opened_, std::vector<std::string>{"https://https://korvane.example/plain//"});
}

TEST_F(ModulesFrames, OwnSettingsOfTheCallOutAndMotionModules) {
    // The call-out section shows while its module is off; motion's group only while motion is on.
    open(program_list(), {}, "callout");
    EXPECT_TRUE(seen("WHEN TO SAY IT"));
    open(program_list(), {{"motion"}, {"motion"}}, "motion");
    EXPECT_FALSE(seen("HOW MUCH"));
    ui::apply_motion_module(Installed{{"motion"}, {"motion"}});
    draw();
    EXPECT_TRUE(seen("HOW MUCH"));
    EXPECT_TRUE(seen("PUT IT ALL BACK"));
}

TEST_F(ModulesFrames, TheTabAModuleAddsIsNamed) {
    open(program_list(), {}, "look");
    EXPECT_TRUE(seen("ADDS THE TAB"));
    EXPECT_TRUE(seen("LOOK"));
    open(program_list(), {{"look"}, {"look"}}, "look");
    EXPECT_TRUE(seen("On. Its tab, LOOK, is in the FROM MODULES ▾ menu at the end of the tab bar."));
    open(program_list(), {{"logbook"}, {"logbook"}}, "logbook");
    EXPECT_FALSE(seen("ADDS THE TAB"));
    EXPECT_TRUE(seen("On."));
}

TEST_F(ModulesFrames, ThePanelAboutTheUsersOwnDocument) {
    std::filesystem::create_directories(data());
    std::ofstream(data() / "screen.kvl") << "module \"Mine\"\nabout \"my numbers\"\npanel P\nSpeed = speed\n";
    ++module_generation;  // as the studio does when it keeps a document
    open(program_list(), {{"kvl"}, {"kvl"}}, "kvl");
    EXPECT_TRUE(seen("MINE"));
    EXPECT_TRUE(seen("YOURS · written in KVL, on this machine"));
    EXPECT_TRUE(seen("my numbers"));
    EXPECT_TRUE(seen("It adds no tab yet — write `screen SOMETHING` in STUDIO → SCREENS and it will."));

    // The studio off: no panel, whatever the document says.
    open(program_list(), {}, "kvl");
    EXPECT_FALSE(seen("YOURS · written in KVL, on this machine"));
}

}  // namespace
}  // namespace korvane
