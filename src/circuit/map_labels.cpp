#include "circuit/map_labels.h"

#include <algorithm>
#include <array>
#include <limits>

namespace korvane::circuit {
namespace {

float overlap(const LabelBox& a, const LabelBox& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// Moved inside the region as far as it goes (a label wider than the region keeps its left edge).
LabelBox inside(LabelBox b, Vec2 lo, Vec2 hi) {
    const Vec2 size{b.max.x - b.min.x, b.max.y - b.min.y};
    b.min.x = std::max(std::min(b.min.x, hi.x - size.x), lo.x);
    b.min.y = std::max(std::min(b.min.y, hi.y - size.y), lo.y);
    return {b.min, {b.min.x + size.x, b.min.y + size.y}};
}

}  // namespace

std::vector<Vec2> place_map_labels(std::span<const Vec2> anchors, std::span<const Vec2> sizes, Vec2 region_min,
                                   Vec2 region_max, std::vector<LabelBox>& taken, std::span<const Vec2> line) {
    constexpr float gap = 9.0f;  // from the mark to the label's near edge
    std::vector<Vec2> out;
    const std::size_t n = std::min(anchors.size(), sizes.size());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = anchors[i];
        const Vec2 s = sizes[i];
        const std::array<Vec2, 8> spots{{
            {p.x + 11.0f, p.y - 9.0f - s.y * 0.5f},       // right, a little up
            {p.x + 11.0f, p.y + 9.0f - s.y * 0.5f},       // right, a little down
            {p.x - 11.0f - s.x, p.y - 9.0f - s.y * 0.5f}, // left, a little up
            {p.x - 11.0f - s.x, p.y + 9.0f - s.y * 0.5f}, // left, a little down
            {p.x - s.x * 0.5f, p.y - gap - s.y},          // above
            {p.x - s.x * 0.5f, p.y + gap},                // below
            {p.x + gap, p.y - s.y * 0.5f},                // right
            {p.x - gap - s.x, p.y - s.y * 0.5f},          // left
        }};
        LabelBox best{};
        float best_overlap = std::numeric_limits<float>::infinity();
        for (const Vec2& at : spots) {
            const LabelBox raw{at, {at.x + s.x, at.y + s.y}};
            const bool within = raw.min.x >= region_min.x && raw.min.y >= region_min.y && raw.max.x <= region_max.x &&
                                raw.max.y <= region_max.y;
            const LabelBox box = within ? raw : inside(raw, region_min, region_max);
            // A little air round each label, so two never touch.
            const LabelBox padded{{box.min.x - 2.0f, box.min.y - 2.0f}, {box.max.x + 2.0f, box.max.y + 2.0f}};
            float covered = 0.0f;
            float touching = 0.0f;
            for (const LabelBox& t : taken) covered += overlap(box, t), touching += overlap(padded, t);
            float on_line = 0.0f;
            for (const Vec2& q : line) {
                if (q.x >= padded.min.x && q.x <= padded.max.x && q.y >= padded.min.y && q.y <= padded.max.y) on_line += 1.0f;
            }
            // Covering another label is far worse than lying over the line, which is worse than
            // touching a label; a spot that had to be pulled inside is a little worse than one
            // that fits as it is.
            const float score = 1000.0f * covered + 20.0f * on_line + touching + (within ? 0.0f : 0.5f);
            if (score < best_overlap) {
                best_overlap = score;
                best = box;
            }
            if (score == 0.0f) break;
        }
        taken.push_back(best);
        out.push_back(best.min);
    }
    return out;
}

}  // namespace korvane::circuit
