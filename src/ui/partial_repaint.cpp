#include "ui/partial_repaint.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvane::ui {
namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

std::uint64_t vertex_hash(const ImDrawVert& v) {
    static_assert(sizeof(ImDrawVert) == 20);
    std::uint64_t a = 0, b = 0;
    std::uint32_t c = 0;
    std::memcpy(&a, &v, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&v) + 8, 8);
    std::memcpy(&c, reinterpret_cast<const char*>(&v) + 16, 4);
    return mix(mix(a, b), c);
}

std::uint64_t box_hash(const PixelBox& b) {
    return mix(mix(static_cast<std::uint32_t>(b.x0) | (std::uint64_t{static_cast<std::uint32_t>(b.y0)} << 32),
                   static_cast<std::uint32_t>(b.x1)),
               static_cast<std::uint32_t>(b.y1));
}

constexpr std::uint64_t k_empty_tile = 0x5EEDull;

int framebuffer_width(const ImDrawData& d) { return static_cast<int>(d.DisplaySize.x * d.FramebufferScale.x); }
int framebuffer_height(const ImDrawData& d) { return static_cast<int>(d.DisplaySize.y * d.FramebufferScale.y); }

// The frame key of a frame cleared to that colour.
std::uint64_t clear_colour_key(const float clear[4]) {
    std::uint64_t key = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &clear[i], sizeof bits);
        key = mix(key, bits);
    }
    return key;
}

}  // namespace

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelBox scissor_pixels(const ImVec4& clip, ImVec2 offset, ImVec2 scale, int framebuffer_height) {
    const ImVec2 lo((clip.x - offset.x) * scale.x, (clip.y - offset.y) * scale.y);
    const ImVec2 hi((clip.z - offset.x) * scale.x, (clip.w - offset.y) * scale.y);
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    // The renderer's glScissor(x, y, w, h), y counted from the bottom.
    const int x = static_cast<int>(lo.x);
    const int y = static_cast<int>(static_cast<float>(framebuffer_height) - hi.y);
    const int w = static_cast<int>(hi.x - lo.x);
    const int h = static_cast<int>(hi.y - lo.y);
    return {x, framebuffer_height - y - h, x + w, framebuffer_height - y};
}

ImVec4 clip_for_pixels(const PixelBox& box, ImVec2 offset, ImVec2 scale) {
    // Each edge lies inside a pixel, away from the truncations: the left edge half a pixel in,
    // the bottom half a pixel above its edge, and the widths a quarter pixel over.
    const float x0 = static_cast<float>(box.x0) + 0.5f;
    const float x1 = static_cast<float>(box.x1) + 0.75f;
    const float y1 = static_cast<float>(box.y1) - 0.5f;
    const float y0 = static_cast<float>(box.y0) - 0.75f;
    return {offset.x + x0 / scale.x, offset.y + y0 / scale.y, offset.x + x1 / scale.x, offset.y + y1 / scale.y};
}

std::vector<PixelBox> DamageTracker::changed_boxes(const ImDrawData& frame, std::uint64_t frame_key) {
    const int width = framebuffer_width(frame);
    const int height = framebuffer_height(frame);
    const PixelBox whole{0, 0, width, height};
    if (width <= 0 || height <= 0) {
        valid_ = false;
        bounds_.clear();
        return {};
    }
    const int columns = (width + k_tile - 1) / k_tile;
    const int rows = (height + k_tile - 1) / k_tile;
    next_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), k_empty_tile);
    bounds_.resize(static_cast<std::size_t>(std::max(frame.CmdListsCount, 0)));
    first_triangle_.resize(bounds_.size());
    triangles_.clear();

    const ImVec2 offset = frame.DisplayPos;
    const ImVec2 scale = frame.FramebufferScale;
    std::uint64_t state = 0;  // what the callbacks so far did to the renderer
    for (int n = 0; n < frame.CmdListsCount; ++n) {
        const ImDrawList& list = *frame.CmdLists[n];
        std::vector<PixelBox>& bounds = bounds_[static_cast<std::size_t>(n)];
        bounds.assign(static_cast<std::size_t>(list.CmdBuffer.Size), PixelBox{});
        std::vector<std::size_t>& first = first_triangle_[static_cast<std::size_t>(n)];
        first.assign(static_cast<std::size_t>(list.CmdBuffer.Size), 0);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            first[static_cast<std::size_t>(c)] = triangles_.size();
            if (cmd.UserCallback != nullptr) {
                state = mix(mix(state, reinterpret_cast<std::uintptr_t>(cmd.UserCallback)),
                            reinterpret_cast<std::uintptr_t>(cmd.UserCallbackData));
                continue;
            }
            const PixelBox scissor = intersect(scissor_pixels(cmd.ClipRect, offset, scale, height), whole);
            if (scissor.empty() || cmd.ElemCount == 0) continue;
            const std::uint64_t command =
                mix(mix(state, box_hash(scissor)), reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
            PixelBox reach{width, height, 0, 0};
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset + i;
                const ImDrawVert& a = list.VtxBuffer.Data[cmd.VtxOffset + idx[0]];
                const ImDrawVert& b = list.VtxBuffer.Data[cmd.VtxOffset + idx[1]];
                const ImDrawVert& v = list.VtxBuffer.Data[cmd.VtxOffset + idx[2]];
                const float lx = (std::min({a.pos.x, b.pos.x, v.pos.x}) - offset.x) * scale.x;
                const float hx = (std::max({a.pos.x, b.pos.x, v.pos.x}) - offset.x) * scale.x;
                const float ly = (std::min({a.pos.y, b.pos.y, v.pos.y}) - offset.y) * scale.y;
                const float hy = (std::max({a.pos.y, b.pos.y, v.pos.y}) - offset.y) * scale.y;
                if (!(lx <= hx && ly <= hy)) {  // NaN: draws nothing anywhere
                    triangles_.push_back({});
                    continue;
                }
                // Every pixel the triangle can touch, a pixel wider on each side.
                const PixelBox touched = intersect(
                    {static_cast<int>(std::max(std::floor(lx) - 1.0f, -1.0f)),
                     static_cast<int>(std::max(std::floor(ly) - 1.0f, -1.0f)),
                     static_cast<int>(std::min(std::floor(hx) + 2.0f, static_cast<float>(width) + 1.0f)),
                     static_cast<int>(std::min(std::floor(hy) + 2.0f, static_cast<float>(height) + 1.0f))},
                    scissor);
                triangles_.push_back(touched.empty() ? PixelBox{} : touched);
                if (touched.empty()) continue;
                reach = {std::min(reach.x0, touched.x0), std::min(reach.y0, touched.y0),
                         std::max(reach.x1, touched.x1), std::max(reach.y1, touched.y1)};
                const std::uint64_t triangle =
                    mix(mix(mix(command, vertex_hash(a)), vertex_hash(b)), vertex_hash(v));
                for (int ty = touched.y0 / k_tile; ty <= (touched.y1 - 1) / k_tile; ++ty) {
                    std::uint64_t* row = next_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns);
                    for (int tx = touched.x0 / k_tile; tx <= (touched.x1 - 1) / k_tile; ++tx) {
                        row[tx] = mix(row[tx], triangle);
                    }
                }
            }
            if (!reach.empty()) bounds[static_cast<std::size_t>(c)] = reach;
        }
    }

    const bool comparable = valid_ && width == width_ && height == height_ && scale.x == scale_.x &&
                            scale.y == scale_.y && frame_key == key_ && tiles_.size() == next_.size();
    std::vector<PixelBox> boxes;
    if (!comparable) {
        boxes.push_back(whole);
    } else {
        // Runs of changed tiles on each row, grown downwards while the next row has the same run.
        std::vector<PixelBox> open, still_open;
        for (int ty = 0; ty <= rows; ++ty) {
            still_open.clear();
            int tx = 0;
            while (ty < rows && tx < columns) {
                const std::size_t at = static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns);
                if (next_[at + static_cast<std::size_t>(tx)] == tiles_[at + static_cast<std::size_t>(tx)]) {
                    ++tx;
                    continue;
                }
                const int start = tx;
                while (tx < columns && next_[at + static_cast<std::size_t>(tx)] != tiles_[at + static_cast<std::size_t>(tx)]) ++tx;
                const int x0 = start * k_tile;
                const int x1 = std::min(tx * k_tile, width);
                const int y1 = std::min((ty + 1) * k_tile, height);
                auto same = std::find_if(open.begin(), open.end(),
                                         [&](const PixelBox& b) { return b.x0 == x0 && b.x1 == x1; });
                if (same != open.end()) {
                    still_open.push_back({x0, same->y0, x1, y1});
                    open.erase(same);
                } else {
                    still_open.push_back({x0, ty * k_tile, x1, y1});
                }
            }
            boxes.insert(boxes.end(), open.begin(), open.end());  // not continued on this row
            open.swap(still_open);
        }
    }
    tiles_.swap(next_);
    valid_ = true;
    width_ = width;
    height_ = height;
    scale_ = scale;
    key_ = frame_key;
    return boxes;
}

void DamageTracker::draw_boxes(ImDrawData& frame, const std::vector<PixelBox>& boxes, const float clear[4]) {
    if (boxes.empty()) return;
    const int height = framebuffer_height(frame);
    glViewport(0, 0, framebuffer_width(frame), height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    for (const PixelBox& b : boxes) {
        glScissor(b.x0, height - b.y1, b.x1 - b.x0, b.y1 - b.y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // Every command again, once for each box it reaches: only the runs of its triangles that
    // reach the box, scissored to its part of it; the callbacks stay where they are. The boxes
    // do not overlap, so each pixel sees its triangles in their own order.
    constexpr std::size_t k_gap = 16;  // triangles skipped within one run rather than a draw more
    narrowed_.resize(static_cast<std::size_t>(std::max(frame.CmdListsCount, 0)));
    for (int n = 0; n < frame.CmdListsCount; ++n) {
        ImDrawList& list = *frame.CmdLists[n];
        ImVector<ImDrawCmd>& out = narrowed_[static_cast<std::size_t>(n)];
        out.resize(0);  // keeps its memory
        const bool known = static_cast<std::size_t>(n) < bounds_.size() &&
                           bounds_[static_cast<std::size_t>(n)].size() == static_cast<std::size_t>(list.CmdBuffer.Size);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            if (cmd.UserCallback != nullptr) {
                out.push_back(cmd);
                continue;
            }
            if (!known) continue;
            const PixelBox reach = bounds_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)];
            if (reach.empty()) continue;
            const std::size_t first = first_triangle_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)];
            const std::size_t count = cmd.ElemCount / 3;
            for (const PixelBox& b : boxes) {
                const PixelBox part = intersect(reach, b);
                if (part.empty()) continue;
                const ImVec4 clip = clip_for_pixels(part, frame.DisplayPos, frame.FramebufferScale);
                std::size_t start = 0, end = 0;  // the run being gathered: [start, end)
                bool open = false;
                auto emit = [&] {
                    ImDrawCmd run = cmd;
                    run.ClipRect = clip;
                    run.IdxOffset = cmd.IdxOffset + static_cast<unsigned>(3 * start);
                    run.ElemCount = static_cast<unsigned>(3 * (end - start));
                    out.push_back(run);
                };
                for (std::size_t t = 0; t < count; ++t) {
                    if (intersect(triangles_[first + t], part).empty()) continue;
                    if (open && t - end > k_gap) {
                        emit();
                        open = false;
                    }
                    if (!open) {
                        start = t;
                        open = true;
                    }
                    end = t + 1;
                }
                if (open) emit();
            }
        }
        list.CmdBuffer.swap(out);
    }
    ImGui_ImplOpenGL3_RenderDrawData(&frame);
    for (int n = 0; n < frame.CmdListsCount; ++n) {
        frame.CmdLists[n]->CmdBuffer.swap(narrowed_[static_cast<std::size_t>(n)]);
    }
}

std::vector<PixelBox> draw_frame(ImDrawData& frame, const float clear[4], DamageTracker* damage) {
    if (damage != nullptr) {
        std::vector<PixelBox> boxes = damage->changed_boxes(frame, clear_colour_key(clear));
        damage->draw_boxes(frame, boxes, clear);
        return boxes;
    }
    glViewport(0, 0, framebuffer_width(frame), framebuffer_height(frame));
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&frame);
    return {PixelBox{0, 0, framebuffer_width(frame), framebuffer_height(frame)}};
}

}  // namespace korvane::ui
