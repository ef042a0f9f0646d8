#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>

#include "app/app.h"
#include "app/screen_list.h"
#include "kvl/document_files.h"
#include "kvl/words.h"
#include "live/live_state.h"
#include "look/share_code.h"
#include "modules/generation.h"
#include "modules/installed.h"
#include "screens/kvl/studio.h"
#include "screens/kvl/studio_memory.h"
#include "src/app/app_fixture.h"
#include "support/wait_for_workers.h"
#include "studio/builds.h"
#include "studio/own_tabs.h"
#include "studio/texts.h"
#include "support/drawn_buttons.h"
#include "support/scratch_data_folder.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "widgets/share_row.h"
#include "ui/testing/headless.h"
#include "widgets/code/code_editor.h"

namespace korvane::kvl {
namespace {

using korvane::testing::read_file;
using korvane::testing::write_file;

class StudioFrames : public korvane::testing::ScratchDataFolder {
protected:
    void SetUp() override {
        ScratchDataFolder::SetUp();
        publish_builtin_tabs();
        module_generation.fetch_add(1);
        studio_memory().clear();
        studio = std::make_unique<StudioScreen>();
    }
    void TearDown() override {
        studio.reset();
        studio_memory().clear();
        ScratchDataFolder::TearDown();
    }

    UserScreenTab& tab() { return studio->tab(); }
    void set_text(std::string_view text) {
        tab().text = std::string(text);
        recompile_tab(tab());
    }

    // The page at exactly this width (no padding, no scroll bar to take from it).
    std::function<void()> page(float width) {
        return [this, width] {
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
            ImGui::BeginChild("##page", ImVec2(width, page_height), false, ImGuiWindowFlags_NoScrollbar);
            ImGui::PopStyleVar();
            studio->ui(live);
            ImGui::EndChild();
        };
    }
    void frames(float width, int n = 3) {
        for (int i = 0; i < n; ++i) ui.frame(page(width));
    }
    // Presses the control with this caption through the pointer, as a user would.
    void press(std::string_view caption, float width = 1280.0f) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << "no control " << caption;
        ui.click(at->centre(), page(width));
        ui.mouse_away();
        ui.frame(page(width));
    }
    void open_section(const char* title) { studio_memory().get<bool>(ImHashStr(title)) = true; }
    ImVec2 text_at(std::string_view text) const {
        const ui::DrawRecord* r = ui.find_text(text);
        EXPECT_NE(r, nullptr) << text;
        return r ? r->rect.min : ImVec2(-1.0f, -1.0f);
    }

    float page_height = 2900.0f;
    ui::testing::HeadlessUi ui{ImVec2(1400.0f, 6000.0f)};
    LiveState live;
    std::unique_ptr<StudioScreen> studio;
};

TEST_F(StudioFrames, TheArrangementFollowsTheWidth) {
    const float side_by_side = 300.0f + ImGui::GetStyle().ItemSpacing.x + 12.0f + 820.0f;
    struct Case {
        float width;
        bool column;        // the sections in a column of their own at the left
        bool side_by_side;  // the document beside what it draws
    };
    for (const Case c : {Case{849.0f, false, false}, Case{850.0f, true, false}, Case{side_by_side - 1.0f, true, false},
                         Case{side_by_side, true, true}}) {
        frames(c.width);
        const ImVec2 document = text_at("THE DOCUMENT");
        const ImVec2 preview = text_at("WHAT IT DRAWS");
        const auto sections = ui::find_control("LINES YOU CAN PUT IN");
        ASSERT_TRUE(sections) << c.width;
        if (c.column) {
            EXPECT_LT(sections->max.x, document.x) << c.width;
            EXPECT_LT(sections->min.y, document.y) << c.width;
        } else {
            EXPECT_GT(sections->min.y, preview.y) << "the sections last: " << c.width;
        }
        if (c.side_by_side) {
            EXPECT_GT(preview.x, document.x + 300.0f) << c.width;
            EXPECT_NEAR(preview.y, document.y, 20.0f) << c.width;
        } else {
            EXPECT_GT(preview.y, document.y + 200.0f) << "the document above what it draws: " << c.width;
            EXPECT_NEAR(preview.x, document.x - 14.0f, 1.0f) << c.width;
        }
    }
}

TEST_F(StudioFrames, SectionsOpenAtFirstAndStayAsTheUserLeftThem) {
    frames(1280.0f);
    EXPECT_NE(ui.find_text("READY-MADE LINES"), nullptr) << "LINES YOU CAN PUT IN opens at first";
    for (const char* closed : {"WRITE ONE OF THE PROGRAM'S OWN TABS", "BUILDS", "GIVING IT AWAY, AND STARTING AGAIN"}) {
        EXPECT_EQ(ui.find_text(closed), nullptr) << closed;
    }
    press("LINES YOU CAN PUT IN");
    EXPECT_EQ(ui.find_text("READY-MADE LINES"), nullptr);
    press("BUILDS");
    frames(849.0f);
    EXPECT_EQ(ui.find_text("READY-MADE LINES"), nullptr) << "closed in the other arrangement too";
    EXPECT_NE(ui.find_text("BUILDS"), nullptr);
    frames(1280.0f);
    EXPECT_NE(ui.find_text("BUILDS"), nullptr);
}

TEST_F(StudioFrames, ItsOwnWindowOpensInsideTheScreensArea) {
    own_window_flag() = true;
    float area_top = 0.0f;
    float area_bottom = 0.0f;
    const auto below_a_tab_bar = [&] {
        ImGui::SetCursorPos(ImVec2(0.0f, 200.0f));  // the title and tab bars above the screen
        ImGui::BeginChild("##area", ImVec2(1280.0f, 600.0f), false, ImGuiWindowFlags_NoScrollbar);
        area_top = ImGui::GetWindowPos().y;
        area_bottom = area_top + ImGui::GetWindowSize().y;
        studio->ui(live);
        ImGui::EndChild();
    };
    for (int i = 0; i < 3; ++i) ui.frame(below_a_tab_bar);
    ImGuiWindow* apart = ImGui::FindWindowByName("###korvane studio apart");
    ASSERT_NE(apart, nullptr);
    EXPECT_GE(apart->Pos.y, area_top) << "the tabs and the LAN button stay in sight";
    EXPECT_LE(apart->Pos.y + apart->Size.y, area_bottom + 0.5f);
    own_window_flag() = false;
}

TEST_F(StudioFrames, ItsOwnWindow) {
    set_text("panel A\nx = 1\nscreen TWO\npanel B\nscreen THREE\npanel C\n");
    chosen_preview_screen() = 5;
    own_window_flag() = true;
    for (const float width : {1280.0f, 849.0f}) {
        frames(width);
        EXPECT_NE(ui.find_text("WHAT IT DRAWS IS IN ITS OWN WINDOW"), nullptr) << width;
        EXPECT_NE(ui.find_text("THE DOCUMENT"), nullptr) << width;
        EXPECT_EQ(ui.find_text("WHAT IT DRAWS"), nullptr) << width;
        EXPECT_FALSE(ui::find_control("LINES YOU CAN PUT IN")) << "no sections: " << width;
        EXPECT_TRUE(ui::find_control("YOURS (not a tab)")) << "the chooser in the window: " << width;
    }
    ImGuiWindow* apart = ImGui::FindWindowByName("###korvane studio apart");
    ASSERT_NE(apart, nullptr);
    EXPECT_STREQ(apart->Name, "Korvane — YOURS###korvane studio apart") << "a choice past the end is the first screen";
    EXPECT_EQ(chosen_preview_screen(), 0u);
    EXPECT_GE(apart->Size.x, 420.0f);

    // Its close button brings the preview back into the page.
    const float font = ImGui::GetFontSize();
    const ImVec2 close(apart->Pos.x + apart->Size.x - ImGui::GetStyle().FramePadding.x - font * 0.5f,
                       apart->Pos.y + ImGui::GetStyle().FramePadding.y + font * 0.5f);
    ui.click(close, page(1280.0f));
    ui.mouse_away();
    frames(1280.0f);
    EXPECT_FALSE(own_window_flag());
    EXPECT_NE(ui.find_text("WHAT IT DRAWS"), nullptr);

    own_window_flag() = true;
    frames(1280.0f);
    press("BRING IT BACK");
    EXPECT_FALSE(own_window_flag());
    press("IN ITS OWN WINDOW");
    EXPECT_TRUE(own_window_flag());
}

TEST_F(StudioFrames, ThePreviewAndItsChooser) {
    frames(1280.0f);
    EXPECT_NE(ui.find_text("Write `screen SOMETHING` to give this a tab of its own."), nullptr) << "the starter";
    EXPECT_FALSE(ui::find_control("YOURS (not a tab)"));

    set_text("panel FIRST\nx = 1\nscreen ONE\npanel P1\nscreen TWO\npanel P2\n");
    frames(1280.0f);
    EXPECT_EQ(ui.find_text("Write `screen SOMETHING` to give this a tab of its own."), nullptr);
    EXPECT_NE(ui.find_text("FIRST"), nullptr);
    press("TWO");
    EXPECT_EQ(chosen_preview_screen(), 2u);
    EXPECT_NE(ui.find_text("P2"), nullptr);
    frames(1280.0f, 30);  // the hover of the press fades
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "TWO"), true) << "the screen on view looks chosen";
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "ONE"), false);
    EXPECT_EQ(ui.find_text("FIRST"), nullptr);

    set_text("panel FIRST\nx = 1\nscreen ONE\npanel P1\n");
    frames(1280.0f);
    EXPECT_EQ(chosen_preview_screen(), 0u) << "the last screen went away while chosen";
    EXPECT_NE(ui.find_text("FIRST"), nullptr);
}

TEST_F(StudioFrames, ThePreviewFollowsTyping) {
    {
        std::lock_guard lock(live.mutex);
        live.samples.push(Sample{});
    }
    set_text("panel P\nA = 1");
    frames(1280.0f);
    const ui::DrawRecord* row = ui.find_text("1");
    const ImVec2 preview = text_at("WHAT IT DRAWS");
    ASSERT_NE(row, nullptr);
    ASSERT_LT(row->rect.max.x, preview.x) << "the 1 of the editor, left of the preview";
    ui.click(ImVec2(row->rect.max.x + 30.0f, (row->rect.min.y + row->rect.max.y) * 0.5f), page(1280.0f));
    ui.type("23");
    ui.frame(page(1280.0f));
    EXPECT_EQ(tab().text, "panel P\nA = 123");
    EXPECT_NE(ui.find_text("123.00"), nullptr) << "drawn in the frame it was typed in";
    EXPECT_NE(ui.find_text("not kept yet"), nullptr);
}

TEST_F(StudioFrames, WhatStandsInFrontAndGivingItAllBack) {
    frames(1280.0f);
    EXPECT_EQ(ui.find_text("THIS DOCUMENT STANDS IN FRONT OF THESE"), nullptr);
    set_text("instead of DASHBOARD\r\npanel P\r\nx = 1\r\n  instead of ANALYSIS / CORNERS\npanel Q\npanel R\n");
    frames(1280.0f);
    EXPECT_NE(ui.find_text("THIS DOCUMENT STANDS IN FRONT OF THESE"), nullptr);
    EXPECT_NE(ui.find_text("1 panel, 1 thing on them"), nullptr);
    EXPECT_NE(ui.find_text("2 panels, 0 things on them"), nullptr);
    EXPECT_NE(ui.find_text("delete `instead of ANALYSIS / CORNERS`"), nullptr);
    press("GIVE THEM ALL BACK");
    EXPECT_EQ(tab().text, "screen DASHBOARD\npanel P\nx = 1\n  screen ANALYSIS / CORNERS\npanel Q\npanel R");
    EXPECT_EQ(tab().status, "Every tab is the program's again. Nothing is kept until you press KEEP IT.");
    EXPECT_EQ(ui.find_text("THIS DOCUMENT STANDS IN FRONT OF THESE"), nullptr);
    EXPECT_NE(ui.find_text("Every tab is the program's again. Nothing is kept until you press KEEP IT."), nullptr);
    EXPECT_FALSE(std::filesystem::exists(data() / "screen.kvl")) << "nothing written";
}

TEST_F(StudioFrames, PutInLandsUnderTheCursor) {
    set_text("Speed (km/h) = speed");
    frames(1280.0f);
    const ImGuiID editor = widgets::editor_id_of(editor_ui_id());
    widgets::set_editor_cursor(editor, tab().text, tab().text.size());
    press("A PANEL");
    EXPECT_EQ(tab().text, "Speed (km/h) = speed\n\npanel WHAT IT IS ABOUT");
    EXPECT_EQ(widgets::editor_cursor_offset(widgets::field_id_of(editor), tab().text), tab().text.size());
    EXPECT_EQ(tab().document.statements.screens[0].panels.size(), 1u) << "compiled again at once";

    widgets::set_editor_cursor(editor, tab().text, 0);
    press("Revs used");
    EXPECT_EQ(tab().text, "Speed (km/h) = speed\nRevs used (%) = rpm / 8000 * 100\n\npanel WHAT IT IS ABOUT");
    press("On the brakes");
    EXPECT_EQ(tab().text, "Speed (km/h) = speed\nRevs used (%) = rpm / 8000 * 100\nOn the brakes = if brake > 0.05 then 1 "
                          "else 0\n\npanel WHAT IT IS ABOUT");
}

TEST_F(StudioFrames, TheReferenceOpensAndCloses) {
    page_height = 5900.0f;  // the whole reference in sight, one under another
    frames(849.0f);
    EXPECT_EQ(ui.find_text("WHAT YOU CAN READ"), nullptr);
    press("EVERY KIND OF LINE", 849.0f);
    EXPECT_NE(ui.find_text("WHAT YOU CAN READ"), nullptr);
    EXPECT_NE(ui.find_text("Power. Right to left, so 2 ^ 3 ^ 2 is 512."), nullptr);
    std::vector<std::string_view> groups;
    for (const ChannelWord& c : channel_words()) {
        if (groups.empty() || groups.back() != c.group) groups.push_back(c.group);
    }
    EXPECT_EQ(groups.size(), 9u) << "nine groups, each heading once";
    for (std::string_view g : groups) EXPECT_NE(ui.find_text(g), nullptr) << g;
    const ui::DrawRecord* gear = ui.find_text("gear");
    ASSERT_NE(gear, nullptr);
    const ui::DrawRecord* said = ui.find_text("Gear. Neutral is nought, reverse is negative.");
    ASSERT_NE(said, nullptr) << "a channel without a unit: its name, then what it is";
    EXPECT_NEAR(said->rect.min.y, gear->rect.min.y, 4.0f);
    press("HIDE THE LINES", 849.0f);
    EXPECT_EQ(ui.find_text("WHAT YOU CAN READ"), nullptr);
}

TEST_F(StudioFrames, TakingOverOneOfTheProgramsTabs) {
    open_section("THE PROGRAM'S OWN TABS");
    studio_memory().get<bool>(ImHashStr("LINES YOU CAN PUT IN")) = false;
    set_text("instead of TELEMETRY / NOW\npanel MINE\n");
    frames(1280.0f);
    press("NOW");
    EXPECT_EQ(ui.find_text("YOU ARE EDITING TELEMETRY / NOW"), nullptr) << "a taken tab cannot be picked again";

    set_text("panel MINE\nx = 1");
    frames(1280.0f);
    press("ON DISK");
    EXPECT_NE(ui.find_text("THIS TAKES SETUP / ON DISK AWAY"), nullptr);
    press("TAKE IT OVER");
    EXPECT_EQ(tab().text, "panel MINE\nx = 1\ninstead of SETUP / ON DISK\n\npanel MY ON DISK\n  Speed (km/h) = speed\n");
    EXPECT_EQ(tab().status, "SETUP / ON DISK is yours. Nothing is kept until KEEP IT.");
    EXPECT_TRUE(own_window_flag());
    EXPECT_EQ(tab().document.statements.screens.back().replaces_sub_tab, "ON DISK");

    own_window_flag() = false;
    frames(1280.0f);
    EXPECT_EQ(ui.find_text("THIS TAKES SETUP / ON DISK AWAY"), nullptr) << "the box closed";
    press("THE WHOLE TAB");  // DASHBOARD's
    EXPECT_NE(ui.find_text("YOU ARE EDITING DASHBOARD"), nullptr);
    const std::string before = tab().text;
    press("LEAVE IT ALONE");
    EXPECT_EQ(tab().text, before);
    EXPECT_FALSE(own_window_flag());
    EXPECT_EQ(ui.find_text("YOU ARE EDITING DASHBOARD"), nullptr);
}

TEST_F(StudioFrames, KeepingAndGoingBack) {
    set_text("screen MINE\npanel P\nx=1");
    frames(1280.0f);
    own_window_flag() = true;
    const std::uint64_t before = module_generation.load();
    keep_document(tab());
    EXPECT_FALSE(own_window_flag());
    EXPECT_EQ(read_file(data() / "screen.kvl"), "screen MINE\n\npanel P\n  x = 1\n");
    EXPECT_EQ(tab().kept_text, tab().text);
    EXPECT_EQ(tab().status, "Kept and laid out. 1 tabs, 1 panels, 1 things on them.");
    EXPECT_EQ(module_generation.load(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(data() / "screen.writing"));

    set_text(tab().text + "y = 2\n");
    frames(1280.0f);
    press("BACK");
    EXPECT_EQ(tab().text, tab().kept_text);
    EXPECT_EQ(tab().status, "Back to the version you kept.");
    press("KEEP IT");
    EXPECT_EQ(tab().status, "Back to the version you kept.") << "nothing to keep: the press does nothing";
}

// Closing the studio with unkept edits leaves them in a draft beside the document; the next
// start shows them, unkept, and BACK or KEEP IT takes the draft away.
TEST_F(StudioFrames, UnkeptEditsSurviveARestart) {
    write_file(data() / "screen.kvl", "panel KEPT\n");
    studio = std::make_unique<StudioScreen>();
    set_text("panel KEPT\n  speed\npanel TYPED\n");
    frames(1280.0f);
    studio.reset();  // the window closes
    const auto draft = data() / "screen.kvl.draft";
    EXPECT_EQ(read_file(draft), "panel KEPT\n  speed\npanel TYPED\n");
    EXPECT_EQ(read_file(data() / "screen.kvl"), "panel KEPT\n") << "a draft is not a keep";

    studio_memory().clear();
    studio = std::make_unique<StudioScreen>();
    EXPECT_EQ(tab().text, "panel KEPT\n  speed\npanel TYPED\n");
    EXPECT_EQ(tab().kept_text, "panel KEPT\n");
    frames(1280.0f);
    EXPECT_NE(ui.find_text("not kept yet"), nullptr);
    EXPECT_NE(ui.find_text("Your unkept edits from last time are back. KEEP IT keeps them; BACK returns to the "
                           "version you kept."),
              nullptr);

    press("BACK");
    EXPECT_FALSE(std::filesystem::exists(draft)) << "back at the kept text, no draft is left";
    studio.reset();
    studio = std::make_unique<StudioScreen>();
    EXPECT_EQ(tab().text, "panel KEPT\n");

    set_text("panel OTHER\n");
    frames(1280.0f);
    keep_document(tab());
    frames(1280.0f);
    EXPECT_FALSE(std::filesystem::exists(draft));
}

TEST_F(StudioFrames, ADocumentTooLargeToReadBackIsNotKept) {
    write_file(data() / "screen.kvl", "panel MINE\n");
    set_text(std::string(max_document_bytes, '#') + "\n");
    keep_document(tab());
    EXPECT_EQ(read_file(data() / "screen.kvl"), "panel MINE\n");
    EXPECT_TRUE(tab().status_alarm);
    EXPECT_NE(tab().text, tab().kept_text);
}

TEST_F(StudioFrames, AKeepThatCannotBeWrittenKeepsTheEdits) {
    std::filesystem::create_directories(data() / "screen.kvl");  // a folder where the file goes
    set_text("panel P\nx=1");
    const std::string kept = tab().kept_text;
    const std::uint64_t before = module_generation.load();
    keep_document(tab());
    EXPECT_EQ(tab().text, "panel P\n  x = 1\n") << "laid out all the same";
    EXPECT_EQ(tab().kept_text, kept);
    EXPECT_TRUE(tab().status_alarm);
    ASSERT_TRUE(tab().status);
    EXPECT_TRUE(tab().status->starts_with("Not kept: ")) << *tab().status;
    EXPECT_EQ(module_generation.load(), before);
    frames(1280.0f);
    const ui::DrawRecord* status = ui.find_text(*tab().status);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->colour, ui::look_alarm());
    EXPECT_NE(ui.find_text("not kept yet"), nullptr);
}

TEST_F(StudioFrames, MakingAndForgettingABuild) {
    write_file(data() / "screen.kvl", "panel DEFAULT\n");
    module_generation.fetch_add(1);
    studio = std::make_unique<StudioScreen>();
    open_section("BUILDS");
    frames(1280.0f);
    press("a name for a new build");
    ui.type("  Wet setup  ");
    frames(1280.0f, 1);
    press("MAKE ONE");
    EXPECT_EQ(read_file(data() / "layouts" / "Wet setup.kvl"), "panel DEFAULT\n");
    EXPECT_EQ(read_file(data() / "layout.txt"), "Wet setup");
    EXPECT_EQ(tab().status, "Wet setup holds what you had, and is what you are editing now.");
    EXPECT_EQ(studio_memory().get<std::string>(ImHashStr("korvane studio: build name")), "");

    frames(1280.0f);
    press("FORGET THIS BUILD");
    EXPECT_TRUE(std::filesystem::exists(data() / "layouts" / "Wet setup.kvl")) << "asked first";
    EXPECT_NE(ui.find_text("Press FORGET THIS BUILD again and layouts/Wet setup.kvl is deleted — anything else keeps it."),
              nullptr);
    press("THE ONE YOU HAD");  // anything else: here a press that switches
    EXPECT_EQ(kvl::current_build_name(), std::nullopt);
    EXPECT_EQ(tab().status, "Back to the one you had.");
    // The chosen build is drawn filled, like every other choice in the program.
    frames(1280.0f, 30);  // the hover of the press fades
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "THE ONE YOU HAD"), true);
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "Wet setup"), false);
    press("Wet setup");
    EXPECT_EQ(tab().status, "Wet setup is what you are looking at now.");
    frames(1280.0f, 30);
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "Wet setup"), true);
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "THE ONE YOU HAD"), false);
    press("FORGET THIS BUILD");
    press("FORGET THIS BUILD");
    EXPECT_FALSE(std::filesystem::exists(data() / "layouts" / "Wet setup.kvl"));
    EXPECT_FALSE(std::filesystem::exists(data() / "layout.txt"));
    EXPECT_EQ(tab().status, "Wet setup is gone. This is the one you had.");
    EXPECT_EQ(tab().text, "panel DEFAULT\n");

    set_text("unkept\n");
    frames(1280.0f);
    EXPECT_NE(ui.find_text("Press KEEP IT or BACK first — switching now would lose what you have typed."), nullptr);
    press("a name for a new build");
    ui.type("Dry");
    frames(1280.0f, 1);
    press("MAKE ONE");
    EXPECT_FALSE(std::filesystem::exists(data() / "layouts" / "Dry.kvl")) << "not with unkept changes";
}

TEST_F(StudioFrames, SendingAndStartingAgain) {
    open_section("SEND IT TO SOMEBODY");
    studio_memory().get<bool>(ImHashStr("LINES YOU CAN PUT IN")) = false;
    set_text("panel MINE\nx = 1\n");
    frames(1280.0f);
    const std::string kept = tab().kept_text;
    press("COPY MINE");
    EXPECT_EQ(decode_share_code("screen", ImGui::GetClipboardText()), std::string("panel MINE\nx = 1\n"))
        << "the edited text, unkept as it is";

    press("KVL1.…");
    ui.type(encode_share_code("look", "{}"));
    frames(1280.0f, 1);
    press("USE IT");
    EXPECT_NE(ui.find_text("that is a `look`, and this is where a `screen` goes"), nullptr);
    EXPECT_EQ(tab().text, "panel MINE\nx = 1\n");

    press("TRAIL BRAKING");
    EXPECT_EQ(tab().text, studio::start_from_examples()[6].document);
    EXPECT_EQ(tab().status, "Loaded. Nothing is kept until you press KEEP IT — BACK returns to the version you had.");
    EXPECT_EQ(tab().kept_text, kept);

    auto& share = studio_memory().get<widgets::ShareState>(ImHashStr("korvane studio: share"));
    share.paste = "  " + encode_share_code("screen", "panel THEIRS\n") + "\n";
    frames(1280.0f);
    press("USE IT");
    EXPECT_EQ(tab().text, "panel THEIRS\n");
    EXPECT_EQ(tab().kept_text, kept);
    EXPECT_EQ(tab().status, std::nullopt) << "USE IT clears the status line";
    EXPECT_EQ(share.paste, "");
    EXPECT_NE(ui.find_text("Taken. That is their screen now — BACK is one press away."), nullptr);

    // A code may carry far more than a document can hold.
    share.paste = encode_share_code("screen", std::string(max_document_bytes + 1, '#'));
    frames(1280.0f);
    press("USE IT");
    EXPECT_EQ(tab().text, "panel THEIRS\n");
    EXPECT_NE(ui.find_text("that screen is 257 KiB, and a document can be at most 256 KiB"), nullptr);
}

// The STUDIO as the window has it: the first module tab, rebuilt with the others whenever the
// module generation moves.
class StudioInTheWindow : public StudioFrames {
protected:
    void SetUp() override {
        StudioFrames::SetUp();
        Installed installed;
        installed.downloaded = {"kvl"};
        installed.enabled = {"kvl"};
        write_installed(installed);
        module_generation.fetch_add(1);
        app = korvane::testing::app_past_the_splash(build_screen_list(installed).screens);
        app->launched = true;
        app->screen_language_on = true;
        app->current_screen = index_of("STUDIO");
    }
    unsigned index_of(std::string_view title) const {
        for (unsigned i = 0; i < app->screens.size(); ++i) {
            if (app->screens[i]->title() == title) return i;
        }
        return static_cast<unsigned>(app->screens.size());
    }
    StudioScreen& shown_studio() { return dynamic_cast<StudioScreen&>(*app->screens.at(index_of("STUDIO"))); }
    // Frames long enough for the panels to have slid into place.
    void app_frames(int n = 3) {
        for (int i = 0; i < n; ++i) ui.frame([&] { app_update(*app, {0, 0, 1400, 3000}, commands); }, 0.1f);
    }

    std::unique_ptr<App> app;
    korvane::testing::NoCommands commands;
};

TEST_F(StudioInTheWindow, AfterKeepItTheNextFrameHasTheNewTab) {
    ASSERT_LT(index_of("STUDIO"), app->screens.size());
    EXPECT_EQ(index_of("STUDIO"), 11u) << "the first tab the module adds";
    app_frames();
    shown_studio().tab().text = "screen MINE\npanel P\nx = 1\n";
    recompile_tab(shown_studio().tab());
    app_frames(2);  // the editor's area takes the new text's height
    const auto keep = ui::find_control("KEEP IT");
    ASSERT_TRUE(keep);
    ui.click(keep->centre(), [&] { app_update(*app, {0, 0, 1400, 3000}, commands); });
    ui.mouse_away();
    EXPECT_EQ(read_file(data() / "screen.kvl"), "screen MINE\n\npanel P\n  x = 1\n");
    app_frames(1);
    EXPECT_LT(index_of("MINE"), app->screens.size()) << "the new tab";
    EXPECT_EQ(app->screens[app->current_screen]->title(), "STUDIO");
    EXPECT_EQ(shown_studio().tab().status, "Kept and laid out. 1 tabs, 1 panels, 1 things on them.")
        << "the report outlives its own rebuild";
    EXPECT_NE(ui.find_text("Kept and laid out. 1 tabs, 1 panels, 1 things on them."), nullptr);
}

TEST_F(StudioInTheWindow, UnkeptEditsOutliveARebuild) {
    app_frames();
    StudioScreen* before = &shown_studio();
    before->tab().text = "panel TYPED\nx = 1\n";
    recompile_tab(before->tab());
    module_generation.fetch_add(1);  // a download, say
    app_frames(1);
    StudioScreen& after = shown_studio();
    EXPECT_EQ(after.tab().text, "panel TYPED\nx = 1\n");
    EXPECT_EQ(after.tab().kept_text, std::string(starter_document())) << "the kept text is the file's";
    EXPECT_NE(ui.find_text("TYPED"), nullptr);
    EXPECT_NE(ui.find_text("not kept yet"), nullptr);

    // A switch of build loads afresh.
    after.tab().text = after.tab().kept_text;
    write_file(data() / "layouts" / "Other.kvl", "panel OTHER\n");
    studio::choose_build("Other");
    app_frames(1);
    EXPECT_EQ(shown_studio().tab().text, "panel OTHER\n");
}

}  // namespace
}  // namespace korvane::kvl
