#pragma once

// Reading the program's buttons back from a headless frame: where a caption was drawn and
// whether its box was filled with the accent colour (the primary form) in that frame.
//
//   EXPECT_TRUE(testing::drawn_primary(ui, "TURN ON"));

#include <optional>
#include <string_view>

#include "ui/controls.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane::testing {

// Whether the control's box got an opaque accent fill in the last frame; none when the
// control was not drawn.
inline std::optional<bool> drawn_primary(const ui::testing::HeadlessUi& ui, std::string_view caption) {
    const auto at = ui::find_control(caption);
    if (!at) return std::nullopt;
    for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Fill)) {
        if (r->rect.min.x == at->min.x && r->rect.min.y == at->min.y && r->colour == ui::look_accent()) return true;
    }
    return false;
}

}  // namespace korvane::testing
