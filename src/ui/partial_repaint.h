#pragma once

// Drawing only what changed. The frame's pixels are cut into square tiles, and every tile gets a
// hash of everything ImGui's renderer would draw into it: each triangle's vertices, its texture,
// its scissor, the callbacks before it, in their order. A tile whose hash is the one it had last
// frame shows the same pixels, so only the other tiles are cleared and drawn again, each command
// scissored to the changed boxes it reaches; a command that reaches none is not drawn at all.
// That needs a back buffer that still holds the last frame, which a window shown by copying its
// back buffer to the front has (ui/front_copy.h); a software rasteriser then fills a fraction of
// the pixels a whole frame costs.

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace korvane::ui {

// A box of framebuffer pixels, top-down and half-open: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

PixelBox intersect(const PixelBox& a, const PixelBox& b);

// The pixels the OpenGL renderer's scissor covers for a clip rectangle: the same float
// arithmetic and truncations, so a box is exactly what that renderer draws into.
PixelBox scissor_pixels(const ImVec4& clip, ImVec2 offset, ImVec2 scale, int framebuffer_height);

// A clip rectangle for which the renderer's scissor is exactly `box` (which is not empty).
ImVec4 clip_for_pixels(const PixelBox& box, ImVec2 offset, ImVec2 scale);

// What every tile of a frame would show, and what changed since the frame before.
class DamageTracker {
public:
    static constexpr int k_tile = 32;  // pixels

    // The boxes of this frame that differ from the last one seen (merged into rectangles of
    // whole tiles, cut at the framebuffer's edge), or the whole framebuffer when the last frame
    // cannot tell: the first one, another size or scale, another `frame_key` (what the draw data
    // does not hold, such as the clear colour or the font texture's contents), or after forget().
    std::vector<PixelBox> changed_boxes(const ImDrawData& frame, std::uint64_t frame_key);

    // The next frame is drawn whole.
    void forget() { valid_ = false; }

    // The bounds of every command of the last frame's lists, in pixels (empty: draws nothing),
    // list by list in the draw data's order.
    const std::vector<std::vector<PixelBox>>& command_bounds() const { return bounds_; }

    // Draws the last frame seen into the bound framebuffer, which holds the frame before it:
    // clears the boxes and draws into them each command's triangles that reach them, scissored
    // to their part of the box, over a viewport of the whole framebuffer. No box, no GL call.
    // Needs a current GL context and the OpenGL backend.
    void draw_boxes(ImDrawData& frame, const std::vector<PixelBox>& boxes, const float clear[4]);

private:
    bool valid_ = false;
    int width_ = 0;
    int height_ = 0;
    ImVec2 scale_{1.0f, 1.0f};
    std::uint64_t key_ = 0;
    std::vector<std::uint64_t> tiles_;
    std::vector<std::uint64_t> next_;
    std::vector<std::vector<PixelBox>> bounds_;
    // The pixels each triangle can touch, command after command; first_triangle_ holds where
    // each list's commands start in it.
    std::vector<PixelBox> triangles_;
    std::vector<std::vector<std::size_t>> first_triangle_;
    // Each list's commands as drawn into the boxes, kept from frame to frame (a deque: it grows
    // without copying them, and ImVector has no move).
    std::deque<ImVector<ImDrawCmd>> narrowed_;
};

// Draws the frame into the bound framebuffer and answers the boxes it drew: without a tracker
// the whole frame, cleared first; with one, only what changed since the tracker's last frame,
// over the framebuffer as that frame left it, and nothing at all, not one GL call, for a frame
// equal to the last. Sets the viewport to the frame's framebuffer size. Needs a current GL
// context and the OpenGL backend.
std::vector<PixelBox> draw_frame(ImDrawData& frame, const float clear[4], DamageTracker* damage);

}  // namespace korvane::ui
