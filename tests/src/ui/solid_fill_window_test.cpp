#include "ui/solid_fill.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ui/painter.h"
#include "ui/testing/gl_window.h"

namespace korvane::ui {
namespace {

std::vector<unsigned char> read_back(int w, int h) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Fills as panels draw them, over lines they let show through: translucent and opaque,
// square and rounded, large ones and one too small to be drawn from the texture.
void panels() {
    Painter p(ImGui::GetBackgroundDrawList());
    for (float x = 10.0f; x < 600.0f; x += 37.0f) p.line(ImVec2(x, 0.0f), ImVec2(x + 80.0f, 400.0f), rgb(0, 180, 255), 1.5f);
    p.fill_rect({ImVec2(20.0f, 20.0f), ImVec2(300.0f, 180.0f)}, Rgba8{17, 17, 17, 125});
    p.fill_rect({ImVec2(320.5f, 30.25f), ImVec2(590.0f, 200.0f)}, Rgba8{30, 60, 90, 200}, 8.0f);
    p.fill_rect({ImVec2(40.0f, 220.0f), ImVec2(400.0f, 380.0f)}, rgb(40, 40, 48), 4.0f);
    p.fill_rect({ImVec2(450.0f, 250.0f), ImVec2(480.0f, 280.0f)}, Rgba8{120, 0, 0, 160});
}

// The fills drawn from the white texture look exactly as drawn from the font atlas.
TEST(SolidFill, LargeFillsShowTheSamePixelsAsFromTheAtlas) {
    testing::GlWindow window(600, 400, "Korvane solid fills");
    ASSERT_TRUE(window.ok());
    const ImTextureID texture = make_solid_fill_texture();
    ASSERT_NE(texture, nullptr);

    std::vector<unsigned char> from_texture, from_atlas;
    testing::FrameHooks hooks;
    hooks.rendered = [&] { from_texture = read_back(window.width(), window.height()); };
    set_solid_fill_texture(texture);
    window.frame(panels, hooks);
    hooks.rendered = [&] { from_atlas = read_back(window.width(), window.height()); };
    set_solid_fill_texture(nullptr);
    window.frame(panels, hooks);

    ASSERT_FALSE(from_atlas.empty());
    ASSERT_EQ(from_texture.size(), from_atlas.size());
    std::size_t differing = 0, drawn = 0;
    for (std::size_t i = 0; i < from_atlas.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (from_texture[i + c] != from_atlas[i + c]) {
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
