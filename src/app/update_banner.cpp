#include "app/update_banner.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <atomic>
#include <fmt/format.h>

#include "app/launcher_button.h"
#include "base/text.h"
#include "modules/self_update.h"
#include "net/site.h"
#include "platform/open_link.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/link.h"

namespace korvane {

namespace {

const ImVec2 k_button_size(268.0f, 42.0f);
constexpr float k_margin_x = 18.0f;
constexpr float k_margin_y = 14.0f;

std::uint8_t channel_times(std::uint8_t c, float f) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(c) * f + 0.5f, 0.0f, 255.0f));
}

std::uint8_t lifted(std::uint8_t c, float h) {
    const float v = static_cast<float>(c) * (1.0f - 0.3f * h) + 255.0f * 0.3f * h + 0.5f;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

std::optional<Manifest> newer_manifest() {
    UpdateCheckSlot& slot = update_check_slot();
    std::lock_guard guard(slot.lock);
    if (slot.value.state != UpdateCheck::State::Newer) return std::nullopt;
    return slot.value.manifest;
}

std::optional<UpdateFetchOutcome> fetch_outcome() {
    UpdateFetchSlot& slot = update_fetch_slot();
    std::lock_guard guard(slot.lock);
    return slot.value;
}

void changelog_line() {
    const ui::TextStyle style = ui::coloured_style(11.0f, ui::emphasis_colour());
    if (widgets::text_link("what changed in this release →", style)) {
        (void)platform::open_link(changelog_link(current_net_options().site));
    }
}

void banner_contents(const Manifest& manifest, const Download& download) {
    const float r = ui::reading_factor();
    ui::label(update_heading(manifest.version), ui::strong_style(26.0f * r * 0.78f, ui::emphasis_colour()));
    const std::string_view notes = trim_ascii_space(manifest.notes);
    if (!notes.empty()) {
        ui::add_space(2.0f);
        ui::label(notes, ui::coloured_style(14.0f, ui::look_accent()));
    }
    ui::add_space(4.0f);
    changelog_line();
    ui::add_space(10.0f);
    if (update_fetching.load()) {
        ui::label("downloading…", ui::coloured_style(14.0f, ui::look_accent()), ui::Wrap::No);
        ui::request_repaint_after(0.25);
    } else if (update_button(platform_label())) {
        start_update_fetch(download);
    }
    if (const auto outcome = fetch_outcome()) {
        ui::add_space(8.0f);
        ui::label(outcome->text, ui::coloured_style(14.0f, outcome->done ? ui::look_good() : ui::look_alarm()));
    }
}

}  // namespace

bool claim_update_check() {
    static std::atomic<bool> claimed{false};
    return !claimed.exchange(true);
}

std::string update_heading(std::string_view version) { return fmt::format("v{} IS OUT", version); }

ui::Rgba8 update_banner_fill(ui::Rgba8 e) {
    return {channel_times(e.r, 0.14f), channel_times(e.g, 0.14f), channel_times(e.b, 0.14f), channel_times(e.a, 0.14f)};
}

ui::Rgba8 update_button_fill(ui::Rgba8 e, float hover) {
    const float h = std::clamp(hover, 0.0f, 1.0f);
    return {lifted(e.r, h), lifted(e.g, h), lifted(e.b, h), 255};
}

std::string changelog_link(std::string_view site) {
    const auto parsed = parse_site_address(site);
    return (parsed ? parsed->base() : std::string(site)) + "/changelog/#window";
}

bool update_button(std::string_view platform_label) {
    const std::string caption = fmt::format("UPDATE NOW — {}", platform_label);
    const SolidPress press = solid_button({"##update_now", caption, "UPDATE NOW", k_button_size, 16.0f, false},
                                          [](float h) { return update_button_fill(ui::emphasis_colour(), h); });
    if (press.hovered) {
        ImGui::SetTooltip("%s", "downloads it, checks it against its published checksum and puts it in place — "
                                "the build running now is kept beside it");
    }
    return press.pressed;
}

bool update_banner_frame() {
    const auto manifest = newer_manifest();
    if (!manifest) return false;
    const auto& download = platform_download(*manifest);
    if (!download) return false;
    const Download copy = *download;

    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    list->ChannelsSplit(2);
    list->ChannelsSetCurrent(1);
    ImGui::SetCursorScreenPos(ImVec2(at.x + k_margin_x, at.y + k_margin_y));
    ImGui::BeginGroup();
    {
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        const float saved = window->WorkRect.Max.x;
        window->WorkRect.Max.x = std::min(saved, at.x + width - k_margin_x);
        ImGui::PushTextWrapPos(at.x + width - k_margin_x);
        banner_contents(*manifest, copy);
        ImGui::PopTextWrapPos();
        window->WorkRect.Max.x = saved;
    }
    ImGui::EndGroup();
    const float bottom = ImGui::GetItemRectMax().y + k_margin_y;
    list->ChannelsSetCurrent(0);
    const ui::Rect frame{at, ImVec2(at.x + width, bottom)};
    ui::Painter painter(list);
    painter.fill_rect(frame, update_banner_fill(ui::emphasis_colour()));
    painter.stroke_rect_inside(frame, ui::emphasis_colour(), 1.0f);
    list->ChannelsMerge();
    ImGui::SetCursorScreenPos(ImVec2(at.x, bottom));
    ImGui::Dummy(ImVec2(width, 0.0f));
    return true;
}

}  // namespace korvane
