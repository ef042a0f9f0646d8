#pragma once

// A framed block whose painting goes under its contents: the frame is only known once the
// contents have been laid out, so it is painted afterwards on a lower draw channel. Used by
// the panel and the tinted card.

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/colour.h"
#include "ui/painter.h"

namespace korvane::widgets::detail {

class FrameScope {
public:
    // Opens the frame at the layout cursor across the available width, with the cursor moved
    // in by the margins and the area's right edge pulled in by the right margin.
    FrameScope(float margin_x, float margin_y);
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

    float inner_top() const { return inner_top_; }

    // Closes the contents and places the whole frame as one item; answers its rectangle.
    // Paint the frame with paint() right after.
    ui::Rect close();
    void paint(ui::Rgba8 fill, ui::Rgba8 stroke, float stroke_width, float rounding);

private:
    ImDrawList* list_;
    ImDrawListSplitter splitter_;
    ImVec2 start_;
    float outer_width_;
    float margin_x_;
    float margin_y_;
    float inner_top_;
    float saved_work_max_x_;
    float saved_content_max_x_;
    ui::Rect rect_{};
    bool open_ = true;
};

}  // namespace korvane::widgets::detail
