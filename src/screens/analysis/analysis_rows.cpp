#include <imgui.h>

#include <string>

#include "screens/analysis/analysis_pages.h"
#include "storage/folders.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/text.h"

namespace korvane {

namespace {

constexpr float k_chip_pad_x = 7.0f;
constexpr float k_chip_pad_y = 4.0f;

float chip_height() { return ui::text_size("Ag", ui::weak_style(11.0f)).y + 2.0f * k_chip_pad_y; }

// A selectable button whose caption is painted, not handed to ImGui as a label: outside texts
// (file and folder names) may hold "##" or "%". Its id is the index given.
bool lap_chip(int id, std::string_view caption, ui::Rgba8 colour, bool selected) {
    const ui::TextStyle style = ui::coloured_style(11.0f, colour);
    const ImVec2 text = ui::text_size(caption, style);
    ImGui::PushID(id);
    const bool pressed =
        ImGui::Selectable("##chip", selected, 0, ImVec2(text.x + 2.0f * k_chip_pad_x, chip_height()));
    ImGui::PopID();
    const ImVec2 at = ImGui::GetItemRectMin();
    ui::paint_text(ImVec2(at.x + k_chip_pad_x, at.y + k_chip_pad_y), caption, style);
    ui::publish_last_item(caption);
    ImGui::SameLine();
    return pressed;
}

// A row of chips that scrolls sideways: as high as one chip, and its scroll bar while the
// chips were wider than the strip in the last frame.
template <class Body>
void lap_strip(const char* id, Body&& body) {
    ImGuiStorage* kept = ImGui::GetStateStorage();
    const ImGuiID key = ImGui::GetID(id);
    const bool overflows = kept->GetBool(key, false);
    const float h = chip_height() + (overflows ? ImGui::GetStyle().ScrollbarSize : 0.0f) + 2.0f;
    bool now_overflows = overflows;
    if (ImGui::BeginChild(id, ImVec2(0.0f, h), false, ImGuiWindowFlags_HorizontalScrollbar)) {
        body();
        now_overflows = ImGui::GetScrollMaxX() > 0.0f;
    }
    ImGui::EndChild();
    kept->SetBool(key, now_overflows);
}

// Asks the strip to bring the chip just drawn into view.
void scroll_to_last_chip() { ImGui::SetScrollHereX(0.5f); }

}  // namespace

void tone_label(const ToneText& text, float base) {
    ui::label(text.text, ui::coloured_style(base, ui::tone_colour(text.tone)), ui::Wrap::No);
}

void live_lap_row(std::span<const SharedLap> laps, std::optional<std::int32_t> best_ms, AnalysisChoice& choice) {
    lap_strip("live-laps", [&] {
        const bool live = !choice.picked_lap;
        if (lap_chip(-1, "LIVE", ui::tone_colour(live_button_tone(choice.picked_lap)), live)) {
            choice.picked_lap.reset();
            choice.pick_settled = true;
            choice.picked_follows_newest = false;
        }
        for (const LapButton& b : live_lap_buttons(laps, best_ms, choice.picked_lap)) {
            if (lap_chip(static_cast<int>(b.index), b.label, ui::tone_colour(b.tone), b.selected)) {
                pick_lap(choice, b.index);
            }
            if (b.index == 0 && choice.laps_seen < laps.size()) scroll_to_last_chip();
        }
    });
}

AgainstPress comparison_lap_row(std::span<const SharedLap> laps,
                                                        std::span<const std::filesystem::path> files,
                                                        const std::filesystem::path& saved_root,
                                                        AnalysisChoice& choice) {
    AgainstPress press;
    lap_strip("against-laps", [&] {
        const float y = ImGui::GetCursorPosY();
        ImGui::SetCursorPosY(y + k_chip_pad_y);
        ui::label("AGAINST", ui::weak_style(11.0f), ui::Wrap::No);
        ImGui::SameLine();
        ImGui::SetCursorPosY(y);
        const ui::Rgba8 text = ui::tone_colour(Tone::Text);
        if (lap_chip(-1, "session best", text, session_best_selected(choice))) {
            choose_session_best(choice);
            press = {std::nullopt, true};
        }
        for (const LapButton& b : against_lap_buttons(laps, choice)) {
            if (lap_chip(static_cast<int>(b.index), b.label, text, b.selected)) {
                choose_against_lap(choice, b.index);
                press = {std::nullopt, true};
            }
        }
        ImGui::PushID("files");
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (lap_chip(static_cast<int>(i), saved_lap_label(files[i], saved_root), text,
                         file_selected(choice, files[i]))) {
                press = {files[i], false};
            }
            if (i == 0 && choice.files_seen < files.size()) scroll_to_last_chip();
        }
        ImGui::PopID();
    });
    return press;
}

}  // namespace korvane
