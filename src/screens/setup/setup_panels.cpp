#include "screens/setup/setup_panels.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "screens/setup/setup_figures.h"
#include "setups/setup_manager.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/grid.h"
#include "widgets/panel.h"
#include "widgets/rows.h"

namespace korvane {
namespace {

constexpr float k_title_gap = 8.0f;
constexpr float k_disk_list_height = 300.0f;
constexpr float k_cloud_list_height = 320.0f;

void faint(std::string_view text, float size = 14.0f) { ui::label(text, ui::weak_style(size)); }

std::vector<std::string> setup_names(const std::vector<CarSetup>& setups) {
    std::vector<std::string> names;
    names.reserve(setups.size());
    for (const CarSetup& s : setups) names.push_back(s.name);
    return names;
}

void setups_on_disk_body(SetupChoices& choices, const std::string& car, const KeptSetups& kept) {
    const std::vector<CarSetup>& setups = kept.setups;
    if (car.empty()) {
        faint("no car yet — start a session");
        return;
    }
    ui::label(car, ui::coloured_style(14.0f, ui::look_accent()));
    ui::add_space(k_title_gap);
    if (setups.empty()) {
        faint("none found for this car");
        return;
    }
    if (auto clicked = selectable_list("##setups-on-disk", kept.names, choices.chosen_disk_setup, k_disk_list_height)) {
        choices.chosen_disk_setup = clicked;
    }
}

void details_body(const SetupChoices& choices, const std::vector<CarSetup>& setups) {
    if (choices.chosen_disk_setup && *choices.chosen_disk_setup < setups.size()) {
        setup_details_grid(setups[*choices.chosen_disk_setup]);
    } else {
        faint("choose a setup to see what it holds");
    }
}

void cars_body(SetupChoices& choices, const std::shared_ptr<SetupCloudShared>& shared,
               const std::vector<ManifestItem>& manifest) {
    if (manifest.empty()) {
        faint(status_text_or(shared->cloud_error.copy(), "reaching the setup cloud…"));
        return;
    }
    std::vector<std::string> labels;
    labels.reserve(manifest.size());
    for (const ManifestItem& m : manifest) labels.push_back(cloud_car_label(m));
    const auto clicked = selectable_list("##cloud-cars", labels, choices.car_row, k_cloud_list_height);
    if (!clicked) return;
    choices.car_row = *clicked;
    if (auto id = choose_cloud_car(*shared, *clicked)) start_cloud_fetch(shared, std::move(*id), *clicked);
    choices.chosen_cloud_setup.reset();
    choices.install_result.reset();
}

void cloud_setups_body(SetupChoices& choices, const SetupCloudShared& shared, const std::vector<ManifestItem>& manifest,
                       const std::vector<CarSetup>& setups) {
    if (setups.empty()) {
        faint(status_text_or(shared.cloud_error.copy(),
                             manifest.empty() ? "nothing to choose from yet" : "choose a car on the left"));
        return;
    }
    const std::vector<std::string> names = setup_names(setups);
    if (auto clicked = selectable_list("##cloud-setups", names, choices.chosen_cloud_setup, k_cloud_list_height)) {
        choices.chosen_cloud_setup = clicked;
        choices.install_result.reset();
    }
}

void install_body(SetupChoices& choices, SetupCloudShared& shared, const std::vector<CarSetup>& setups,
                  const std::string& live_car, const SetupOperations* ops) {
    if (!choices.chosen_cloud_setup || *choices.chosen_cloud_setup >= setups.size()) {
        faint("choose a setup to see what installing it would do");
        return;
    }
    const CarSetup& setup = setups[*choices.chosen_cloud_setup];
    setup_details_grid(setup);
    ui::add_space(12.0f);
    const std::size_t chosen = shared.chosen_car.copy();
    const std::string cloud_car =
        shared.manifest.with([&](const std::vector<ManifestItem>& m) { return cloud_car_at(m, chosen); });
    const std::string target = install_target_car(live_car, cloud_car);
    if (target.empty()) {
        faint("no car to install into yet");
        return;
    }
    faint(install_preview(setup, target), 11.0f);
    ui::add_space(8.0f);
    if (widgets::button("INSTALL", false)) choices.install_result = install_cloud_setup(shared, setup, target, ops);
    if (choices.install_result) {
        ui::add_space(8.0f);
        const ui::Rgba8 colour = choices.install_result->succeeded ? ui::look_good() : ui::look_alarm();
        ui::label(choices.install_result->text, ui::coloured_style(11.0f, colour));
    }
}

}  // namespace

void setup_details_grid(const CarSetup& setup) {
    if (!widgets::begin_grid("##setup-details", 2, 16.0f, 6.0f)) return;
    for (const SetupDetailRow& row : setup_detail_rows(setup)) {
        const ui::TextStyle value = row.note ? ui::weak_style(11.0f) : ui::normal_style(14.0f);
        widgets::grid_label_cell(row.caption, value);
        widgets::grid_cell();
        ui::label(row.value, value);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void no_setups_panel(std::string_view game_name) {
    widgets::panel("SETUPS", [&] {
        ui::label(no_setups_sentence(game_name), ui::coloured_style(14.0f, ui::look_warning()));
        ui::add_space(10.0f);
        faint(k_no_setups_note, 11.0f);
    });
}

void KeptSetups::refresh(const Guarded<std::vector<CarSetup>>& from) {
    if (from.copy_if_changed(setups, seen)) names = setup_names(setups);
}

void on_disk_tab(SetupChoices& choices, const std::string& car, const KeptSetups& setups) {
    widgets::panel_pair(
        "setup-on-disk", "SETUPS ON DISK", [&] { setups_on_disk_body(choices, car, setups); }, "DETAILS",
        [&] { details_body(choices, setups.setups); });
}

void setup_cloud_tab(SetupChoices& choices, const std::shared_ptr<SetupCloudShared>& shared,
                     const std::vector<ManifestItem>& manifest, const std::string& live_car,
                     const SetupOperations* ops) {
    // CARS first: a click there empties the list the other two draw from.
    std::vector<CarSetup> setups;
    widgets::panel_trio(
        "setup-cloud", "CARS",
        [&] {
            cars_body(choices, shared, manifest);
            setups = shared->chosen_setups.copy();
        },
        "SETUPS", [&] { cloud_setups_body(choices, *shared, manifest, setups); }, "INSTALL",
        [&] { install_body(choices, *shared, setups, live_car, ops); });
}

std::optional<std::size_t> selectable_list(const char* id, std::span<const std::string> labels,
                                           std::optional<std::size_t> selected, float max_height) {
    const ui::TextStyle style = ui::normal_style(14.0f);
    const float row_h = std::round(style.size * 1.5f);
    const float gap = ImGui::GetStyle().ItemSpacing.y;
    const auto n = static_cast<float>(labels.size());
    const float height = std::min(n * row_h + std::max(n - 1.0f, 0.0f) * gap, ui::scaled(max_height));
    const float opacity = ui::area_opacity();
    std::optional<std::size_t> clicked;
    if (ImGui::BeginChild(id, ImVec2(0.0f, height), false, ImGuiWindowFlags_NoBackground)) {
        ui::inherit_area_opacity(opacity);
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(labels.size()));
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                const auto i = static_cast<std::size_t>(row);
                // By index: one setup may be listed twice.
                ImGui::PushID(row);
                if (ImGui::Selectable("##row", selected == i, ImGuiSelectableFlags_None, ImVec2(0.0f, row_h))) {
                    clicked = i;
                }
                ui::publish_last_item(labels[i]);
                const ImVec2 at = ImGui::GetItemRectMin();
                const float text_h = ui::text_size(labels[i], style).y;
                ui::paint_text(ImVec2(at.x + 6.0f, at.y + std::round((row_h - text_h) * 0.5f)), labels[i], style);
                ImGui::PopID();
            }
        }
    }
    ImGui::EndChild();
    return clicked;
}

}  // namespace korvane
