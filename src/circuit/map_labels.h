#pragma once

// Where the flat map's labels stand: each beside its mark, clear of the labels placed before it
// and inside the map's region, so none overprints another or is cut at the edge. Pure.
//
//   std::vector<LabelBox> taken = sector_boxes;
//   std::vector<Vec2> at = place_map_labels(apexes, sizes, region_min, region_max, taken);

#include <span>
#include <vector>

#include "ui/triangulate.h"

namespace korvane::circuit {

using ui::Vec2;

struct LabelBox {
    Vec2 min;
    Vec2 max;
};

// The top-left corner of each label (sizes[i] at anchors[i]): the first of the spots around its
// mark (right and a little up first, as the map has always put them) that lies inside the region,
// clear of every box in `taken` and of the points of `line` (the lap line, drawn under the labels);
// when no spot is clear, the one inside the region that covers least: another label first, then
// the line. Each placed label is added to `taken`.
std::vector<Vec2> place_map_labels(std::span<const Vec2> anchors, std::span<const Vec2> sizes, Vec2 region_min,
                                   Vec2 region_max, std::vector<LabelBox>& taken, std::span<const Vec2> line = {});

}  // namespace korvane::circuit
