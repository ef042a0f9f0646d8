// PageUp, PageDown, Home and End scroll the area under the pointer, and leave alone an area the
// pointer is not over and a page whose text field has the keyboard.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "ui/page_keys.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::PageKey;
using ui::testing::HeadlessUi;

TEST(PageKeys, EachKeyMovesAPageLessALineOrToAnEnd) {
    struct Case {
        PageKey key;
        float scroll;
        float expected;
    };
    // 1000 to scroll, 300 in view, lines of 20.
    const Case cases[] = {{PageKey::PageDown, 0, 280},   {PageKey::PageDown, 900, 1000}, {PageKey::PageUp, 500, 220},
                          {PageKey::PageUp, 100, 0},     {PageKey::Home, 640, 0},         {PageKey::End, 10, 1000},
                          {PageKey::None, 123, 123}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ui::paged_scroll(c.key, c.scroll, 1000, 300, 20), c.expected) << int(c.key) << " " << c.scroll;
    EXPECT_FLOAT_EQ(ui::paged_scroll(PageKey::PageDown, 0, 1000, 10, 20), 20) << "at least a line";
}

// Two scrolling areas side by side, each 2000 high in a 400 px window; a text field on top.
struct Page {
    char text[32] = {};
    float left = 0;
    float right = 0;
    bool field = false;

    void draw() {
        if (field) {
            ImGui::InputText("##field", text, sizeof text);
        }
        for (const char* id : {"##left", "##right"}) {
            if (ImGui::BeginChild(id, ImVec2(300, 300), false)) ImGui::Dummy(ImVec2(100, 2000));
            (std::string(id) == "##left" ? left : right) = ImGui::GetScrollY();
            ImGui::EndChild();
            ImGui::SameLine();
        }
        ImGui::NewLine();
        ui::scroll_page_by_keys();
    }
};

void press(HeadlessUi& ui, ImGuiKey key, Page& page) {
    ui.key(key, true);
    ui.frame([&] { page.draw(); });
    ui.key(key, false);
    ui.frame([&] { page.draw(); });
    ui.frame([&] { page.draw(); });
}

TEST(PageKeys, TheAreaUnderThePointerScrollsAndNoOther) {
    HeadlessUi ui(ImVec2(800, 400));
    Page page;
    ui.frame([&] { page.draw(); });
    ui.mouse({450, 100});  // over the right-hand area
    ui.frame([&] { page.draw(); });
    press(ui, ImGuiKey_PageDown, page);
    EXPECT_GT(page.right, 200.0f);
    EXPECT_FLOAT_EQ(page.left, 0.0f);
    press(ui, ImGuiKey_End, page);
    const float end = page.right;
    EXPECT_GT(end, 1600.0f);
    press(ui, ImGuiKey_PageUp, page);
    EXPECT_LT(page.right, end);
    press(ui, ImGuiKey_Home, page);
    EXPECT_FLOAT_EQ(page.right, 0.0f);
    ui.mouse_away();
    press(ui, ImGuiKey_PageDown, page);
    EXPECT_FLOAT_EQ(page.right, 0.0f) << "the pointer over nothing";
}

TEST(PageKeys, AFieldWithTheKeyboardKeepsThem) {
    HeadlessUi ui(ImVec2(800, 400));
    Page page;
    page.field = true;
    ui.frame([&] { page.draw(); });
    ui.click({20, 14}, [&] { page.draw(); });  // into the field
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    ui.mouse({450, 150});
    press(ui, ImGuiKey_End, page);
    EXPECT_FLOAT_EQ(page.right, 0.0f);

    // The kit's own fields claim the keys instead.
    HeadlessUi other(ImVec2(800, 400));
    Page plain;
    other.frame([&] { plain.draw(); });
    other.mouse({450, 150});
    other.key(ImGuiKey_End, true);
    other.frame([&] {
        ui::claim_keys();
        plain.draw();
    });
    other.key(ImGuiKey_End, false);
    other.frame([&] { plain.draw(); });
    EXPECT_FLOAT_EQ(plain.right, 0.0f);
}

}  // namespace
}  // namespace korvane
