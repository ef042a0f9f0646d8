// Every text the DASHBOARD draws on the demo, under every palette, reads at 4.5:1 at least
// against what is drawn behind it: the fill under the text's centre drawn last before it, over
// the window's ground.

#include <gtest/gtest.h>
#include <imgui.h>

#include <fmt/format.h>

#include <string>

#include "look/palettes.h"
#include "screens/dashboard/dashboard_screen.h"
#include "tests_demo_state.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

// A premultiplied colour laid over an opaque one.
std::uint32_t over(ui::Rgba8 top, std::uint32_t under) {
    const auto ch = [&](std::uint8_t t, int shift) {
        const double u = static_cast<double>((under >> shift) & 0xFF);
        return static_cast<std::uint32_t>(std::lround(std::min(255.0, t + u * (1.0 - top.a / 255.0))));
    };
    return ch(top.r, 16) << 16 | ch(top.g, 8) << 8 | ch(top.b, 0);
}

bool inside(const ui::Rect& r, ImVec2 p) { return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y; }

TEST(DashboardContrast, EveryTextUnderEveryPaletteReadsAgainstItsGround) {
    LiveState live;
    testing::drive_demo(live, 1500);
    live.live_advice = testing::demo_findings();
    for (const Palette& palette : builtin_palettes()) {
        Chosen chosen;
        chosen.palette = palette.name;
        ui::testing::HeadlessUi ui(ImVec2(1600.0f, 1400.0f));
        ui::resolve_look(chosen);
        ui::apply_look_to_style(ImGui::GetStyle());
        DashboardScreen screen(default_config().alerts);
        for (int i = 0; i < 3; ++i) ui.frame([&] { screen.ui(live); }, 0.5f);
        const std::uint32_t ground = panel_ground_of(resolve_chosen(chosen).colours);
        const auto& records = ui.log().records;
        int checked = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ui::DrawRecord& t = records[i];
            if (t.kind != ui::DrawRecord::Kind::Text || t.text.empty() || t.colour.a < 250) continue;
            const ImVec2 centre((t.rect.min.x + t.rect.max.x) * 0.5f, (t.rect.min.y + t.rect.max.y) * 0.5f);
            std::uint32_t behind = ground;
            for (std::size_t j = 0; j < i; ++j) {
                const ui::DrawRecord& f = records[j];
                if (f.kind == ui::DrawRecord::Kind::Fill && inside(f.rect, centre)) behind = over(f.colour, behind);
            }
            const std::uint32_t ink = over(t.colour, behind);
            ++checked;
            EXPECT_GE(contrast_ratio(ink, behind), k_text_contrast)
                << palette.name << ": \"" << t.text << "\" " << fmt::format("{:06x} on {:06x}", ink, behind);
        }
        EXPECT_GT(checked, 40) << palette.name;
    }
    ui::active_look() = ui::ActiveLook{};
}

}  // namespace
}  // namespace korvane
