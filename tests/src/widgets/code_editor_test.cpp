#include "widgets/code/code_editor.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "telemetry/json_text.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane::widgets {
namespace {

// One editor in the harness's window, with a plain ImGui text field after it.
struct EditorFrames {
    ui::testing::HeadlessUi ui;
    std::string text;
    bool changed = false;
    ImGuiID ui_id = 0;
    char other[32] = "";

    explicit EditorFrames(std::string start, ImVec2 display = ImVec2(1280.0f, 800.0f))
        : ui(display), text(std::move(start)) {}

    void draw() {
        ui_id = current_ui_id();
        changed = code_editor(text);
        ImGui::InputText("##other", other, sizeof other);
    }
    void frame() {
        ui.frame([this] { draw(); });
    }
    void press(ImGuiKey key, bool shift = false, bool ctrl = false) {
        ui.modifiers(ctrl, shift, false);
        ui.key(key, true);
        frame();
        const bool was_changed = changed;
        ui.key(key, false);
        ui.modifiers(false, false, false);
        frame();
        changed = changed || was_changed;
    }
    void type(std::string_view utf8) {
        ui.type(utf8);
        frame();
    }
    // A click into the field, then the cursor put where the test wants it.
    void focus_at(std::size_t offset) {
        ui.click(ImVec2(300.0f, 14.0f), [this] { draw(); });
        ui.mouse_away();
        set_editor_cursor(editor_id_of(ui_id), text, offset);
        frame();
    }
    std::optional<std::size_t> cursor() const {
        return editor_cursor_offset(field_id_of(editor_id_of(ui_id)), text);
    }
};

TEST(CodeEditor, TabInsertsTwoSpacesAndKeepsTheFocus) {
    EditorFrames e("Gear = gear");
    e.frame();
    e.focus_at(4);
    e.press(ImGuiKey_Tab);
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.text, "Gear   = gear");
    e.type("x");
    EXPECT_EQ(e.text, "Gear  x = gear");
    EXPECT_STREQ(e.other, "") << "the field after the editor never got the keyboard";
    e.press(ImGuiKey_Tab, true);
    EXPECT_EQ(e.text, "Gear  x = gear") << "Shift+Tab on a line that does not start with two spaces";
}

TEST(CodeEditor, EscapeDropsTheFocusAndKeepsTheText) {
    EditorFrames e("panel A");
    e.frame();
    e.focus_at(7);
    e.type(" B");
    e.press(ImGuiKey_Escape);
    EXPECT_EQ(e.text, "panel A B");
    e.type("C");
    EXPECT_EQ(e.text, "panel A B") << "typing after Escape does not reach the editor";
}

TEST(CodeEditor, EnterIndentsUnderPanelButIsPlainWhileNamesAreOffered) {
    EditorFrames e("panel HOW HARD IT IS WORKING");
    e.frame();
    e.focus_at(e.text.size());
    e.press(ImGuiKey_Enter);
    EXPECT_EQ(e.text, "panel HOW HARD IT IS WORKING\n  ");
    e.type("Top = spe");
    e.press(ImGuiKey_Enter);
    EXPECT_EQ(e.text, "panel HOW HARD IT IS WORKING\n  Top = spe\n");
    EXPECT_EQ(e.cursor(), e.text.size());
}

TEST(CodeEditor, AnEmojiSurvivesTypingAndUndo) {
    EditorFrames e("Top = ");
    e.frame();
    e.focus_at(6);
    e.type("😀");
    EXPECT_EQ(e.text, "Top = 😀");
    e.press(ImGuiKey_LeftArrow);
    e.type("y");
    EXPECT_EQ(e.text, "Top = y😀");
    e.press(ImGuiKey_Z, false, true);
    EXPECT_EQ(e.text, "Top = 😀");
    e.press(ImGuiKey_Y, false, true);
    EXPECT_EQ(e.text, "Top = y😀");
    e.press(ImGuiKey_RightArrow);
    e.press(ImGuiKey_Backspace);
    EXPECT_EQ(e.text, "Top = y");
}

TEST(CodeEditor, ListKeysLightAndTakeANameWithoutIndenting) {
    EditorFrames e("Top = t");
    e.frame();
    e.focus_at(7);
    e.press(ImGuiKey_DownArrow);
    e.press(ImGuiKey_Tab);
    EXPECT_EQ(e.text, "Top = throttle");
    EXPECT_EQ(e.cursor(), e.text.size());
    e.type("_x");
    e.press(ImGuiKey_Escape);
    EXPECT_EQ(e.text, "Top = throttle_x");
}

TEST(CodeEditor, AClickOnARowReplacesTheWholeWordAndKeepsTheFocus) {
    EditorFrames e("Top = spxyz + 1");
    e.frame();
    e.focus_at(8);
    e.frame();
    const auto row = ui::find_control("speed");
    ASSERT_TRUE(row.has_value()) << "the list shows speed for sp";
    bool changed = false;
    e.ui.click(row->centre(), [&] {
        e.draw();
        changed = changed || e.changed;
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(e.text, "Top = speed + 1");
    e.ui.mouse_away();
    e.type("!");
    EXPECT_EQ(e.text, "Top = speed! + 1");
}

// Where a character of the first row starts on screen (the harness's window pads by 8).
ImVec2 first_row_at(std::string_view text, std::size_t column) {
    ImFont* font = ui::font_for(ui::Face::Mono, 14.0f);
    const float advance = font->GetCharAdvance('x') * 14.0f / font->FontSize;
    return ImVec2(8.0f + ui::snap_32(gutter_width(text)) + 4.0f + advance * (static_cast<float>(column) + 0.25f),
                  8.0f + 2.0f + 7.0f);
}

TEST(CodeEditor, PointerSelectsAndTheClipboardCarries) {
    EditorFrames e("Gear = gear");
    e.frame();
    auto draw = [&] { e.draw(); };
    e.ui.click(first_row_at(e.text, 2), draw);
    EXPECT_EQ(e.cursor(), 2u) << "a click puts the cursor under the pointer";

    // Drag over "Gear", then Ctrl+X and paste it at the end.
    e.ui.mouse(first_row_at(e.text, 0), true);
    e.frame();
    e.ui.mouse(first_row_at(e.text, 4), true);
    e.frame();
    e.ui.mouse(first_row_at(e.text, 4), false);
    e.frame();
    e.press(ImGuiKey_X, false, true);
    EXPECT_EQ(e.text, " = gear");
    e.press(ImGuiKey_End);
    e.press(ImGuiKey_V, false, true);
    EXPECT_EQ(e.text, " = gearGear");

    // A double click takes the word under the pointer; typing replaces it.
    e.ui.mouse_away();
    e.frame();
    e.ui.click(first_row_at(e.text, 4), draw);
    e.ui.click(first_row_at(e.text, 4), draw);
    e.type("x");
    EXPECT_EQ(e.text, " = x");
}

TEST(CodeEditor, TheListStaysInSightOnALongDocument) {
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "Gear = gear\n";
    EditorFrames e(lines + "Top = sp\n" + lines);
    e.frame();
    e.focus_at(lines.size() + 8);
    e.type("e");  // the area scrolls to the cursor
    e.frame();
    const auto row = ui::find_control("speed");
    ASSERT_TRUE(row.has_value()) << "the field ends below the display, the list does not";
    EXPECT_LT(row->max.y, 800.0f);
    EXPECT_EQ(ui::find_control("speed")->max.y - ui::find_control("speed")->min.y, 22.0f) << "seen whole";
}

TEST(CodeEditor, LineGoesUnderTheStoredCursorAfterTheFocusMoved) {
    EditorFrames e("panel A\nGear = gear\nRevs = rpm");
    e.frame();
    insert_line_at_cursor(e.ui_id, e.text, "Fuel = fuel");
    EXPECT_EQ(e.text, "panel A\nGear = gear\nRevs = rpm\nFuel = fuel") << "no cursor yet: appended";
    e.focus_at(10);
    e.ui.click(ImVec2(300.0f, 700.0f), [&] { e.draw(); });  // somewhere else
    insert_line_at_cursor(e.ui_id, e.text, "Speed = speed");
    EXPECT_EQ(e.text, "panel A\nGear = gear\nSpeed = speed\nRevs = rpm\nFuel = fuel");
}

// Keys, typing and clicks at random over a text of multi-byte characters: the text stays
// well-formed and the cursor on a character boundary.
TEST(CodeEditor, RandomEditingKeepsCharactersWhole) {
    EditorFrames e("panel °—😀\n  Gear = gear\n\"{speed:0} km/h\"\n", ImVec2(420.0f, 500.0f));
    e.frame();
    e.focus_at(3);
    const ImGuiKey keys[] = {ImGuiKey_LeftArrow, ImGuiKey_RightArrow, ImGuiKey_UpArrow, ImGuiKey_DownArrow,
                             ImGuiKey_Home,      ImGuiKey_End,        ImGuiKey_PageUp,  ImGuiKey_PageDown,
                             ImGuiKey_Backspace, ImGuiKey_Delete,     ImGuiKey_Enter,   ImGuiKey_Tab,
                             ImGuiKey_Z,         ImGuiKey_Y,          ImGuiKey_X,       ImGuiKey_V};
    const std::string_view typed[] = {"a", "é", "—", "😀", "sp", " "};
    std::uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int step = 0; step < 400; ++step) {
        const std::uint32_t what = next() % 10;
        if (what < 6) {
            const ImGuiKey key = keys[next() % std::size(keys)];
            const bool ctrl = key >= ImGuiKey_X || next() % 5 == 0;
            e.press(key, next() % 3 == 0, ctrl);
        } else if (what < 9) {
            e.type(typed[next() % std::size(typed)]);
        } else {
            e.ui.click(ImVec2(40.0f + static_cast<float>(next() % 360), static_cast<float>(next() % 300)),
                       [&] { e.draw(); });
            e.ui.mouse_away();
        }
        ASSERT_TRUE(is_valid_utf8(e.text)) << step;
        if (const auto c = e.cursor()) {
            ASSERT_LE(*c, e.text.size());
            ASSERT_TRUE(*c == e.text.size() || (static_cast<unsigned char>(e.text[*c]) & 0xC0) != 0x80) << step;
        }
    }
}

std::vector<const ui::DrawRecord*> numbers(const ui::testing::HeadlessUi& ui) {
    std::vector<const ui::DrawRecord*> out;
    const ui::Rgba8 colour = ui::faded(ui::current_theme().weak_text, 0.75f);
    for (const ui::DrawRecord* r : ui.texts()) {
        if (r->colour == colour && r->face == ui::Face::Mono) out.push_back(r);
    }
    return out;
}

TEST(CodeEditor, GutterNumbersTheLines) {
    EditorFrames e("");
    e.frame();
    ImFont* font = ui::font_for(ui::Face::Mono, 14.0f);
    EXPECT_FLOAT_EQ(gutter_width(""), font->CalcTextSizeA(14.0f, FLT_MAX, 0.0f, "1").x + 14.0f);
    EXPECT_GT(gutter_width(std::string(9, '\n')), gutter_width(std::string(8, '\n')));
    EXPECT_FLOAT_EQ(gutter_width(std::string(8, '\n')), gutter_width(""));
    ASSERT_EQ(numbers(e.ui).size(), 1u);
    EXPECT_EQ(numbers(e.ui)[0]->text, "1");

    e.text = "panel A\n";
    e.frame();
    ASSERT_EQ(numbers(e.ui).size(), 2u) << "the empty last line is numbered";

    // A long line wrapped over several rows gets one number, and the next line the next.
    EditorFrames narrow(std::string(120, 'x') + "\nGear = gear", ImVec2(500.0f, 600.0f));
    narrow.frame();
    const auto n = numbers(narrow.ui);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[1]->text, "2");
    EXPECT_GE(n[1]->rect.min.y - n[0]->rect.min.y, 2.0f * 14.0f);
    ASSERT_NE(narrow.ui.find_text("Gear "), nullptr);
    EXPECT_LE(n[1]->rect.max.x + 10.0f, narrow.ui.find_text("Gear ")->rect.min.x)
        << "numbers stand left of the text";
}

TEST(CodeEditor, DrawsTheLanguagesColours) {
    EXPECT_EQ(token_colour(kvl::TokenClass::Punctuation), (ui::Rgba8{154, 154, 161, 179}));
    EditorFrames e("panel HOW HARD\n  Revs (rpm) = rpm");
    e.frame();
    ASSERT_NE(e.ui.find_text("panel"), nullptr);
    EXPECT_EQ(e.ui.find_text("panel")->colour, ui::builtin_warning);
    EXPECT_EQ(e.ui.find_text(" HOW HARD")->colour, ui::builtin_accent);
    EXPECT_EQ(e.ui.find_text("(rpm)")->colour, (ui::Rgba8{154, 154, 161, 179}));
    EXPECT_EQ(e.ui.find_text("rpm")->colour, ui::builtin_accent);

    ui::active_look().present = true;
    ui::active_look().warning = 0x102030;
    e.frame();
    EXPECT_EQ(e.ui.find_text("panel")->colour, ui::from_hex(0x102030)) << "a new palette shows at once";
}

}  // namespace
}  // namespace korvane::widgets
