#include "widgets/frame.h"

#include <algorithm>

namespace korvane::widgets::detail {

FrameScope::FrameScope(float margin_x, float margin_y) : margin_x_(margin_x), margin_y_(margin_y) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    list_ = w->DrawList;
    start_ = ImGui::GetCursorScreenPos();
    outer_width_ = std::max(ImGui::GetContentRegionAvail().x, 2.0f * margin_x + 1.0f);
    splitter_.Split(list_, 2);
    splitter_.SetCurrentChannel(list_, 1);
    saved_work_max_x_ = w->WorkRect.Max.x;
    saved_content_max_x_ = w->ContentRegionRect.Max.x;
    float right = start_.x + outer_width_ - margin_x;
    w->WorkRect.Max.x = right;
    w->ContentRegionRect.Max.x = right;
    inner_top_ = start_.y + margin_y;
    ImGui::SetCursorScreenPos(ImVec2(start_.x + margin_x, inner_top_));
    ImGui::BeginGroup();
}

ui::Rect FrameScope::close() {
    ImGui::EndGroup();
    float inner_bottom = ImGui::GetItemRectMax().y;
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    w->WorkRect.Max.x = saved_work_max_x_;
    w->ContentRegionRect.Max.x = saved_content_max_x_;
    rect_ = {start_, ImVec2(start_.x + outer_width_, inner_bottom + margin_y_)};
    ImGui::SetCursorScreenPos(start_);
    ImRect bb(rect_.min, rect_.max);
    ImGui::ItemSize(bb.GetSize(), 0.0f);
    ImGui::ItemAdd(bb, 0);
    splitter_.SetCurrentChannel(list_, 0);
    open_ = false;
    return rect_;
}

void FrameScope::paint(ui::Rgba8 fill, ui::Rgba8 stroke, float stroke_width, float rounding) {
    ui::Painter p(list_);
    p.fill_rect(rect_, fill, rounding);
    p.stroke_rect_inside(rect_, stroke, stroke_width, rounding);
}

FrameScope::~FrameScope() {
    if (open_) close();
    splitter_.Merge(list_);
}

}  // namespace korvane::widgets::detail
