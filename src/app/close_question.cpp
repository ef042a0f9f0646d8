#include "app/close_question.h"

#include <imgui.h>

#include "app/app.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/button.h"

namespace korvane {
namespace {

constexpr const char* k_popup = "##close-question";

void tell_screens_closing(App& app) {
    for (auto& screen : app.screens) screen->closing();
}

// Saves every screen's changes; the first failure stays on the question.
bool save_everything(App& app) {
    for (auto& screen : app.screens) {
        if (!screen->unsaved_changes()) continue;
        if (auto saved = screen->save_unsaved(); !saved) {
            app.close_question.error = saved.error();
            return false;
        }
    }
    return true;
}

void question_body(App& app, WindowCommands& commands) {
    ui::label("NOT SAVED YET", ui::strong_style(13.0f, ui::look_warning()), ui::Wrap::No);
    ui::add_space(8.0f);
    for (const std::string& line : app.close_question.unsaved) ui::label(line, ui::normal_style(14.0f), ui::Wrap::No);
    ui::add_space(4.0f);
    ui::label("Closing now loses these changes.", ui::weak_style(11.0f), ui::Wrap::No);
    if (!app.close_question.error.empty()) {
        ui::add_space(6.0f);
        ui::label(app.close_question.error, ui::coloured_style(11.0f, ui::look_alarm()), ui::Wrap::No);
    }
    ui::add_space(12.0f);
    bool close = false;
    if (widgets::button("SAVE AND CLOSE", false)) close = save_everything(app);
    ImGui::SameLine();
    if (widgets::button("CLOSE WITHOUT SAVING", true)) close = true;
    ImGui::SameLine();
    if (widgets::button("STAY", true)) {
        app.close_question = {};
        ImGui::CloseCurrentPopup();
    }
    if (close) {
        app.close_question.answered = true;
        app.close_question.unsaved.clear();
        ImGui::CloseCurrentPopup();
        commands.close();
    }
}

}  // namespace

bool app_may_close(App& app) {
    std::vector<std::string> unsaved;
    if (!app.close_question.answered) {
        for (const auto& screen : app.screens) {
            if (auto line = screen->unsaved_changes()) unsaved.push_back(std::move(*line));
        }
    }
    if (unsaved.empty()) {
        tell_screens_closing(app);
        return true;
    }
    app.close_question.unsaved = std::move(unsaved);
    app.close_question.error.clear();
    // One modal at a time: the LAN window closes as its own close does, then the question shows.
    if (app.sharing.open) app.sharing.close_requested = true;
    ui::request_repaint();
    return false;
}

void close_question_ui(App& app, WindowCommands& commands) {
    if (app.close_question.unsaved.empty() || app.sharing.open) return;
    if (!ImGui::IsPopupOpen(k_popup)) ImGui::OpenPopup(k_popup);
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(view->Pos.x + view->Size.x * 0.5f, view->Pos.y + view->Size.y * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(24.0f, 20.0f));
    if (ImGui::BeginPopupModal(k_popup, nullptr, flags)) {
        ImGui::PopStyleVar();
        question_body(app, commands);
        ImGui::EndPopup();
    } else {
        ImGui::PopStyleVar();
    }
}

}  // namespace korvane
