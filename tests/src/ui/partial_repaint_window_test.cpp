#include "ui/partial_repaint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ui/fonts.h"
#include "ui/painter.h"
#include "ui/testing/gl_window.h"

namespace korvane::ui {
namespace {

// Frame `i` of a screen that keeps changing the way the program's do: translucent panels over
// lines, a meter gliding by fractions of a pixel, a figure counting, a block crossing tiles, a
// clip with fractional edges, rounded and opaque fills, and something that comes and goes.
void screen(int i) {
    Painter p(ImGui::GetBackgroundDrawList());
    for (float x = 10.0f; x < 600.0f; x += 37.0f) p.line(ImVec2(x, 0.0f), ImVec2(x + 80.0f, 400.0f), rgb(0, 180, 255), 1.5f);
    p.fill_rect({ImVec2(20.0f, 20.0f), ImVec2(300.0f, 180.0f)}, Rgba8{17, 17, 17, 125});
    p.fill_rect({ImVec2(320.5f, 30.25f), ImVec2(590.0f, 200.0f)}, Rgba8{30, 60, 90, 200}, 8.0f);
    p.fill_rect({ImVec2(40.0f, 220.0f), ImVec2(400.0f, 380.0f)}, rgb(40, 40, 48));
    const float meter = 30.0f + 23.37f * static_cast<float>(i % 9);
    p.fill_rect({ImVec2(30.0f, 60.0f), ImVec2(290.0f, 66.0f)}, rgb(60, 60, 60));
    p.fill_rect({ImVec2(30.0f, 60.0f), ImVec2(30.0f + meter, 66.0f)}, rgb(0, 180, 255));
    p.text(Face::Mono, 16.0f, ImVec2(40.0f, 100.0f), rgb(255, 255, 255), std::to_string(100 + i * 7) + " km/h");
    const float x = 50.0f + 41.3f * static_cast<float>(i);
    p.fill_rect({ImVec2(x, 250.0f), ImVec2(x + 70.0f, 330.0f)}, Rgba8{0, 90, 0, 160}, 4.0f);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->PushClipRect(ImVec2(350.3f, 230.6f), ImVec2(350.3f + 10.0f * static_cast<float>(i % 4) + 60.7f, 371.2f));
    p.fill_rect({ImVec2(330.0f, 220.0f), ImVec2(520.0f, 390.0f)}, Rgba8{100, 20, 20, 180});
    list->PopClipRect();
    if (i % 3 != 1) p.circle(ImVec2(470.0f, 120.0f), 24.0f, rgb(255, 200, 0));
}

// Drawing only the changed boxes over the last frame gives the pixels of drawing it whole, frame
// after frame; an unchanged frame draws nothing, and a small change draws a small part.
TEST(PartialRepaint, ChangedBoxesOverTheLastFrameShowTheWholeFramesPixels) {
    testing::GlWindow window(600, 400, "Korvane partial repaint");
    ASSERT_TRUE(window.ok());
    DamageTracker damage;
    const std::vector<int> frames = {0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 8, 9, 10};
    std::vector<unsigned char> partial, whole;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const int i = frames[k];
        testing::FrameHooks hooks;
        hooks.show = false;
        hooks.damage = &damage;
        hooks.rendered = [&] { partial = window.pixels(); };
        window.frame([i] { screen(i); }, hooks);
        // The same frame drawn whole leaves the back buffer as the partial one should have.
        hooks.damage = nullptr;
        hooks.rendered = [&] { whole = window.pixels(); };
        window.frame([i] { screen(i); }, hooks);

        ASSERT_EQ(partial.size(), whole.size());
        std::size_t differing = 0;
        for (std::size_t p = 0; p < whole.size(); p += 4) {
            differing += partial[p] != whole[p] || partial[p + 1] != whole[p + 1] || partial[p + 2] != whole[p + 2];
        }
        EXPECT_EQ(differing, 0u) << "frame " << k << " (screen " << i << ")";
    }

    // How much the tracker asks for: nothing for a repeated frame, part of it for a change.
    auto area = [](const std::vector<PixelBox>& boxes) {
        long a = 0;
        for (const PixelBox& b : boxes) a += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
        return a;
    };
    testing::FrameHooks hooks;
    hooks.show = false;
    std::vector<PixelBox> boxes;
    DamageTracker probe;
    hooks.rendered = [&] { boxes = probe.changed_boxes(*ImGui::GetDrawData(), 1); };
    window.frame([] { screen(3); }, hooks);
    window.frame([] { screen(3); }, hooks);
    EXPECT_TRUE(boxes.empty());
    window.frame([] { screen(4); }, hooks);
    EXPECT_GT(area(boxes), 0);
    EXPECT_LT(area(boxes), window.width() * window.height() / 2);
}

}  // namespace
}  // namespace korvane::ui
