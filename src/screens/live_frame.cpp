#include "screens/live_frame.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <utility>

#include "games/processes.h"
#include "live/live_state.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/tabs.h"

namespace korvane {
namespace {

UserSubtabHook& user_subtab_hook() {
    static UserSubtabHook hook;
    return hook;
}

// One line centred in the area's width.
void centred_label(std::string_view text, const ui::TextStyle& style) {
    const float left = ImGui::GetCursorScreenPos().x;
    const float avail = ImGui::GetContentRegionAvail().x;
    const float w = ui::text_size(text, style).x;
    ImGui::SetCursorScreenPos(ImVec2(left + std::max(0.0f, (avail - w) * 0.5f), ImGui::GetCursorScreenPos().y));
    ui::label(text, style, ui::Wrap::No);
    ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
}

}  // namespace

GameDetection::GameDetection(ProcessCheck is_running, const Clock& clock) : check_(std::move(is_running), clock) {}
GameDetection::GameDetection(SimulatorCheck check, const Clock& clock) : check_(std::move(check), clock) {}

std::vector<std::string> GameDetection::answer() {
    if (check_.running()) return {};
    return {"the game is not running"};
}

GameDetection& game_detection() {
    static GameDetection detection(SimulatorCheck([] { return background_simulator_check().running(); }),
                                   steady_clock());
    return detection;
}

void game_detection_status() {
    ui::add_space(72.0f);
    centred_label("waiting for the simulator", {18.0f, ui::current_theme().weak_text, ui::Face::Sans});
    ui::add_space(10.0f);
    const ui::TextStyle warn = ui::coloured_style(14.0f, ui::look_warning());
    for (const std::string& line : game_detection().answer()) centred_label(line, warn);
}

void show_waiting_for_simulator() {
    ImGui::BeginGroup();
    game_detection_status();
    ImGui::EndGroup();
}

void set_user_subtab_hook(UserSubtabHook hook) { user_subtab_hook() = std::move(hook); }

namespace {
int& user_subtab_frame() {
    static int frame = -1;
    return frame;
}
}  // namespace

bool user_subtab(LiveState& live, std::string_view screen_title, std::string_view subtab_title) {
    const UserSubtabHook& hook = user_subtab_hook();
    const bool drawn = hook && hook(live, screen_title, subtab_title);
    if (drawn) user_subtab_frame() = ImGui::GetFrameCount();
    return drawn;
}

void add_finished_laps(ReadingKey& key, std::span<const SharedLap> laps) {
    key.add(laps.size());
    // The lap's own figures too: a lap of a new session may be kept where an old one was.
    for (const SharedLap& lap : laps) {
        key.add(reinterpret_cast<std::uintptr_t>(lap.get()));
        if (lap) key.add(static_cast<std::uint64_t>(lap->lap_number)).add(static_cast<std::uint64_t>(lap->lap_time_ms));
    }
}

bool user_subtab_drawn_in_last_frame() { return user_subtab_frame() == ImGui::GetFrameCount(); }

std::unique_lock<std::mutex> live_screen_frame(LiveState& live, const LiveSubTabs* sub_tabs) {
    if (sub_tabs != nullptr && sub_tabs->chosen != nullptr) {
        *sub_tabs->chosen = sub_tab_bar(sub_tabs->titles, *sub_tabs->chosen);
        const unsigned i = *sub_tabs->chosen;
        const std::string_view chosen = i < sub_tabs->titles.size() ? std::string_view(sub_tabs->titles[i]) : "";
        if (user_subtab(live, sub_tabs->screen_title, chosen)) return {};
    }
    std::unique_lock lock(live.mutex);
    if (!live.newest) {
        lock.unlock();
        show_waiting_for_simulator();
        return {};
    }
    return lock;
}

}  // namespace korvane
