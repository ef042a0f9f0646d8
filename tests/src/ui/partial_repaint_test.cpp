#include "ui/partial_repaint.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvane::ui {
namespace {

// The renderer's scissor for a clip made from a box is that box, whatever the scale and offset
// (a zoomed window) and wherever the box's edges fall.
TEST(PartialRepaint, ClipForABoxGivesTheRenderersScissorOfExactlyThatBox) {
    const std::vector<PixelBox> boxes = {{0, 0, 32, 32},     {32, 64, 96, 65},   {0, 0, 1, 1},
                                         {1247, 769, 1280, 800}, {17, 3, 2049, 1601}, {640, 0, 641, 800}};
    const std::vector<ImVec2> scales = {{1.0f, 1.0f}, {1.25f, 1.25f}, {1.5f, 1.5f}, {2.0f, 2.0f}, {0.8f, 0.8f},
                                        {1.1f, 1.3f}, {3.0f, 3.0f}};
    const std::vector<ImVec2> offsets = {{0.0f, 0.0f}, {13.0f, 7.5f}};
    for (const ImVec2 scale : scales) {
        for (const ImVec2 offset : offsets) {
            for (const int height : {800, 1601, 2400}) {
                for (const PixelBox& box : boxes) {
                    if (box.y1 > height) continue;
                    const PixelBox back = scissor_pixels(clip_for_pixels(box, offset, scale), offset, scale, height);
                    EXPECT_EQ(back, box) << "box " << box.x0 << "," << box.y0 << "-" << box.x1 << "," << box.y1
                                         << " scale " << scale.x << "x" << scale.y << " height " << height;
                }
            }
        }
    }
}

// The renderer's own truncations: a clip with fractional edges covers what glScissor covers.
TEST(PartialRepaint, ScissorPixelsFollowTheRenderersTruncations) {
    struct Case {
        ImVec4 clip;
        ImVec2 scale;
        PixelBox pixels;
    };
    const std::vector<Case> cases = {
        {{0, 0, 100, 50}, {1, 1}, {0, 0, 100, 50}},
        {{12.5f, 10.25f, 100.25f, 60.75f}, {1, 1}, {12, 11, 99, 61}},
        {{10, 10, 20, 20}, {2, 2}, {20, 20, 40, 40}},
        {{20, 20, 10, 30}, {1, 1}, {}},  // no width: nothing drawn
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scissor_pixels(c.clip, {0, 0}, c.scale, 200), c.pixels)
            << c.clip.x << "," << c.clip.y << "-" << c.clip.z << "," << c.clip.w;
    }
}

// A frame of hand-made draw lists, 256 × 128 pixels unless said otherwise.
class Frame {
public:
    explicit Frame(ImVec2 size = {256, 128}, ImVec2 scale = {1, 1}) : size_(size), scale_(scale) {
        shared_.ClipRectFullscreen = ImVec4(0, 0, size.x, size.y);
    }

    ImDrawData& draw(const std::function<void(ImDrawList&)>& paint) {
        list_ = std::make_unique<ImDrawList>(&shared_);
        list_->_ResetForNewFrame();
        list_->PushClipRectFullScreen();
        paint(*list_);
        list_->_PopUnusedDrawCmd();
        lists_[0] = list_.get();
        data_ = ImDrawData{};
        data_.Valid = true;
        data_.CmdLists = lists_;
        data_.CmdListsCount = 1;
        data_.DisplayPos = ImVec2(0, 0);
        data_.DisplaySize = ImVec2(size_.x / scale_.x, size_.y / scale_.y);
        data_.FramebufferScale = scale_;
        return data_;
    }

private:
    ImVec2 size_;
    ImVec2 scale_;
    ImDrawListSharedData shared_;
    std::unique_ptr<ImDrawList> list_;
    ImDrawList* lists_[1] = {nullptr};
    ImDrawData data_;
};

void panels(ImDrawList& l) {
    l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 40, 125));
    l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
    l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
}

std::string show(const std::vector<PixelBox>& boxes) {
    std::string out;
    for (const PixelBox& b : boxes) {
        out += "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + "-" + std::to_string(b.x1) + "," +
               std::to_string(b.y1) + "]";
    }
    return out;
}

// What changes between two frames decides which boxes are drawn again: whole tiles, merged, cut
// at the framebuffer's edge.
TEST(PartialRepaint, OnlyTheTilesWhereSomethingChangedAreDrawnAgain) {
    struct Case {
        const char* what;
        std::function<void(ImDrawList&)> next;
        std::string boxes;
    };
    const std::vector<Case> cases = {
        {"nothing", panels, ""},
        {"a small fill moves inside its tile",
         [](ImDrawList& l) {
             l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 40, 125));
             l.AddRectFilled(ImVec2(41, 40), ImVec2(51, 50), IM_COL32(200, 0, 0, 255));
             l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
         },
         "[32,32-64,64]"},
        {"the large fill's colour",
         [](ImDrawList& l) {
             l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 41, 125));
             l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
             l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
         },
         "[0,0-256,128]"},
        {"the small fill gone",
         [](ImDrawList& l) {
             l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 40, 125));
             l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
         },
         "[32,32-64,64]"},
        {"the small fill drawn before the large one",
         [](ImDrawList& l) {
             l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
             l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 40, 125));
             l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
         },
         "[32,32-64,64]"},
        {"the small fill clipped",
         [](ImDrawList& l) {
             l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 40, 125));
             l.PushClipRect(ImVec2(0, 0), ImVec2(45.5f, 200));
             l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
             l.PopClipRect();
             l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
         },
         "[32,32-64,64]"},
        {"a callback before the small fill",
         [](ImDrawList& l) {
             l.AddRectFilled(ImVec2(4, 4), ImVec2(250, 120), IM_COL32(30, 30, 40, 125));
             l.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
             l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
             l.AddLine(ImVec2(0, 100), ImVec2(256, 90), IM_COL32(0, 180, 255, 255));
         },
         // everything after the callback: the small fill and the whole line
         "[32,32-64,64][0,64-256,128]"},
        {"two small changes in one row and one below",
         [](ImDrawList& l) {
             panels(l);
             l.AddRectFilled(ImVec2(70, 10), ImVec2(130, 20), IM_COL32(0, 200, 0, 255));
             l.AddRectFilled(ImVec2(200, 10), ImVec2(210, 20), IM_COL32(0, 200, 0, 255));
             l.AddRectFilled(ImVec2(70, 40), ImVec2(130, 50), IM_COL32(0, 200, 0, 255));
         },
         "[192,0-224,32][64,0-160,64]"},
        {"a change at the far corner is cut at the edge",
         [](ImDrawList& l) {
             panels(l);
             l.AddRectFilled(ImVec2(250, 124), ImVec2(256, 128), IM_COL32(0, 200, 0, 255));
         },
         "[224,96-256,128]"},
    };
    for (const Case& c : cases) {
        Frame frame;
        DamageTracker tracker;
        ASSERT_EQ(show(tracker.changed_boxes(frame.draw(panels), 1)), "[0,0-256,128]") << "the first frame is whole";
        EXPECT_EQ(show(tracker.changed_boxes(frame.draw(c.next), 1)), c.boxes) << c.what;
    }
}

TEST(PartialRepaint, TheWholeFrameWhenTheLastOneCannotTell) {
    Frame frame;
    DamageTracker tracker;
    tracker.changed_boxes(frame.draw(panels), 1);
    EXPECT_EQ(show(tracker.changed_boxes(frame.draw(panels), 2)), "[0,0-256,128]") << "another key";
    tracker.forget();
    EXPECT_EQ(show(tracker.changed_boxes(frame.draw(panels), 2)), "[0,0-256,128]") << "forgotten";
    EXPECT_EQ(show(tracker.changed_boxes(frame.draw(panels), 2)), "");

    Frame wider({300, 128});
    EXPECT_EQ(show(tracker.changed_boxes(wider.draw(panels), 2)), "[0,0-300,128]") << "another size";
    Frame zoomed({300, 128}, {1.25f, 1.25f});
    EXPECT_EQ(show(tracker.changed_boxes(zoomed.draw(panels), 2)), "[0,0-300,128]") << "another scale";
}

// Commands are drawn again only where they reach: their bounds, inside their scissor.
TEST(PartialRepaint, CommandBoundsAreWhereTheirTrianglesCanReachInsideTheirScissor) {
    Frame frame;
    DamageTracker tracker;
    tracker.changed_boxes(frame.draw([](ImDrawList& l) {
        l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
        l.PushClipRect(ImVec2(0, 0), ImVec2(45, 45));
        l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
        l.PopClipRect();
        l.PushClipRect(ImVec2(100, 100), ImVec2(120, 120));
        l.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32(200, 0, 0, 255));
        l.PopClipRect();
    }), 1);
    ASSERT_EQ(tracker.command_bounds().size(), 1u);
    EXPECT_EQ(show(tracker.command_bounds()[0]), "[39,39-52,52][39,39-45,45][0,0-0,0]");
}

}  // namespace
}  // namespace korvane::ui
