#include "ui/solid_fill.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ui/painter.h"
#include "ui/testing/gl_window.h"

namespace korvane::ui {
namespace {

// Fills as panels draw them, over lines they let show through: translucent and opaque,
// square and rounded, large ones and one too small for the flat-fill program.
void panels() {
    Painter p(ImGui::GetBackgroundDrawList());
    for (float x = 10.0f; x < 600.0f; x += 37.0f) p.line(ImVec2(x, 0.0f), ImVec2(x + 80.0f, 400.0f), rgb(0, 180, 255), 1.5f);
    p.fill_rect({ImVec2(20.0f, 20.0f), ImVec2(300.0f, 180.0f)}, Rgba8{17, 17, 17, 125});
    p.fill_rect({ImVec2(320.5f, 30.25f), ImVec2(590.0f, 200.0f)}, Rgba8{30, 60, 90, 200}, 8.0f);
    p.fill_rect({ImVec2(40.0f, 220.0f), ImVec2(400.0f, 380.0f)}, rgb(40, 40, 48), 4.0f);
    p.fill_rect({ImVec2(100.5f, 300.5f), ImVec2(300.25f, 390.75f)}, rgb(200, 120, 40));
    p.fill_rect({ImVec2(450.0f, 250.0f), ImVec2(480.0f, 280.0f)}, Rgba8{120, 0, 0, 160});
}

// The fills drawn by the flat-fill program look exactly as ImGui's renderer draws them.
TEST(FlatFill, LargeFillsShowTheSamePixelsAsTheRenderersOwn) {
    testing::GlWindow window(600, 400, "Korvane flat fills");
    ASSERT_TRUE(window.ok());

    std::vector<unsigned char> from_program, from_atlas;
    testing::FrameHooks hooks;
    hooks.rendered = [&] { from_program = window.pixels(); };
    window.frame(panels, hooks);
    ASSERT_TRUE(flat_fill_program_ready());
    hooks.rendered = [&] { from_atlas = window.pixels(); };
    set_flat_fills(false);
    window.frame(panels, hooks);
    set_flat_fills(true);

    ASSERT_FALSE(from_atlas.empty());
    ASSERT_EQ(from_program.size(), from_atlas.size());
    std::size_t differing = 0, drawn = 0;
    for (std::size_t i = 0; i < from_atlas.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (from_program[i + c] != from_atlas[i + c]) {
                ++differing;
                break;
            }
        }
        for (std::size_t c = 0; c < 3; ++c) {
            if (from_atlas[i + c] != from_atlas[c]) {
                ++drawn;
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(drawn, 100000u);  // the fills were drawn at all
}

}  // namespace
}  // namespace korvane::ui
