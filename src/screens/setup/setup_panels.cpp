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

void alarm(std::string_view text, float size = 14.0f) { ui::label(text, ui::coloured_style(size, ui::look_alarm())); }

// A status line of the cloud lists: a failure in the alarm colour, anything else faint.
void status_line(std::string_view text) {
    if (is_failure_status(text)) alarm(text);
    else faint(text);
}

bool small_button(std::string_view caption, bool enabled, bool secondary = false) {
    widgets::ButtonLook look = widgets::standard_button_look(secondary);
    look.disabled = !enabled;
    return widgets::button(caption, look);
}

void setups_on_disk_body(SetupChoices& choices, const std::string& car, const std::vector<CarSetup>& setups,
                         const SetupsFolderView& folder) {
    if (car.empty()) {
        faint(no_car_text(folder));
        return;
    }
    ui::label(car, ui::coloured_style(14.0f, ui::look_accent()));
    ui::add_space(k_title_gap);
    if (setups.empty()) {
        faint("none found for this car");
        return;
    }
    const std::vector<std::string> names = setup_names(setups);
    if (auto clicked = selectable_list("##setups-on-disk", names, choices.chosen_disk_setup, k_disk_list_height)) {
        choices.chosen_disk_setup = clicked;
    }
}

void details_body(const SetupChoices& choices, const std::vector<CarSetup>& setups, PressureUnit unit) {
    if (choices.chosen_disk_setup && *choices.chosen_disk_setup < setups.size()) {
        setup_details_grid(setups[*choices.chosen_disk_setup], unit);
    } else {
        faint("choose a setup to see what it holds");
    }
}

void cars_status_body(const std::shared_ptr<SetupCloudShared>& shared, Clock::time_point now) {
    const CarsStatus status = cars_status(shared->manifest_failure.copy(), shared->cloud_error.copy(), now);
    if (!status.failed) {
        faint(status.text);
        return;
    }
    alarm(status.text);
    ui::add_space(6.0f);
    faint(status.next_try, 11.0f);
    ui::add_space(8.0f);
    if (small_button("TRY AGAIN", true, true)) {
        shared->retry_manifest = true;
        shared->wake_manager();
    }
}

void cars_body(SetupChoices& choices, const std::shared_ptr<SetupCloudShared>& shared,
               const std::vector<ManifestItem>& manifest, Clock::time_point now) {
    if (manifest.empty()) {
        cars_status_body(shared, now);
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
        const std::string status = status_text_or(
            shared.cloud_error.copy(), manifest.empty() ? "nothing to choose from yet" : "choose a car on the left");
        status_line(status);
        if (status.starts_with("Fetch failed: ")) {
            ui::add_space(6.0f);
            faint("click the car again to try again", 11.0f);
        }
        return;
    }
    const std::vector<std::string> names = setup_names(setups);
    if (auto clicked = selectable_list("##cloud-setups", names, choices.chosen_cloud_setup, k_cloud_list_height)) {
        choices.chosen_cloud_setup = clicked;
        choices.install_result.reset();
    }
}

// The line under INSTALL, and the two answers to a file that differs.
void install_result_body(SetupChoices& choices, SetupCloudShared& shared, const CarSetup& setup,
                         const InstallPlan& plan, const SetupOperations* ops) {
    if (!choices.install_result) return;
    ui::add_space(8.0f);
    const InstallResult& result = *choices.install_result;
    const ui::Rgba8 colour = result.succeeded ? ui::look_good() : result.differs ? ui::look_warning() : ui::look_alarm();
    ui::label(result.text, ui::coloured_style(11.0f, colour));
    if (!result.differs) return;
    ui::add_space(8.0f);
    std::optional<ExistingFile> answer;
    if (small_button("REPLACE IT", true, true)) answer = ExistingFile::Replace;
    ImGui::SameLine();
    if (small_button("KEEP BOTH", true, true)) answer = ExistingFile::Beside;
    if (answer) choices.install_result = install_cloud_setup(shared, setup, plan, ops, *answer);
}

void install_body(SetupChoices& choices, SetupCloudShared& shared, const std::vector<CarSetup>& setups,
                  const CloudTabInput& in) {
    if (!choices.chosen_cloud_setup || *choices.chosen_cloud_setup >= setups.size()) {
        faint("choose a setup to see what installing it would do");
        return;
    }
    const CarSetup& setup = setups[*choices.chosen_cloud_setup];
    setup_details_grid(setup, in.unit);
    ui::add_space(12.0f);
    const std::size_t chosen = shared.chosen_car.copy();
    const std::string cloud_car =
        shared.manifest.with([&](const std::vector<ManifestItem>& m) { return cloud_car_at(m, chosen); });
    const std::string car = install_car(setup, in.live_car, cloud_car);
    if (car.empty()) {
        faint("no car to install into yet");
        return;
    }
    const SetupsFolderView folder = shared.setups_folder.copy();
    const bool waiting = in.ops != nullptr && in.ops->setups_folder != nullptr && !folder.looked;
    const auto plan = plan_install(setup, car, in.ops, folder.folder);
    if (waiting) {
        faint("looking for the setups folder…", 11.0f);
    } else if (plan) {
        faint(install_preview(*plan), 11.0f);
        if (const auto note = other_car_note(car, in.live_car)) {
            ui::add_space(4.0f);
            faint(*note, 11.0f);
        }
    } else {
        alarm(plan.error(), 11.0f);
    }
    ui::add_space(8.0f);
    if (small_button("INSTALL", plan && !waiting) && plan) {
        choices.install_result = install_cloud_setup(shared, setup, *plan, in.ops);
    }
    if (plan) install_result_body(choices, shared, setup, *plan, in.ops);
}

}  // namespace

void setup_details_grid(const CarSetup& setup, PressureUnit unit) {
    if (!widgets::begin_grid("##setup-details", 2, 16.0f, 6.0f)) return;
    for (const SetupDetailRow& row : setup_detail_rows(setup, unit)) {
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

void on_disk_tab(SetupChoices& choices, const std::string& car, const std::vector<CarSetup>& setups,
                 const SetupsFolderView& folder, PressureUnit unit) {
    widgets::panel_pair(
        "setup-on-disk", "SETUPS ON DISK", [&] { setups_on_disk_body(choices, car, setups, folder); }, "DETAILS",
        [&] { details_body(choices, setups, unit); });
}

void setup_cloud_tab(SetupChoices& choices, const std::shared_ptr<SetupCloudShared>& shared, const CloudTabInput& in) {
    // CARS first: a click there empties the list the other two draw from.
    std::vector<CarSetup> setups;
    widgets::panel_trio(
        "setup-cloud", "CARS",
        [&] {
            cars_body(choices, shared, in.manifest, in.now);
            setups = shared->chosen_setups.copy();
        },
        "SETUPS", [&] { cloud_setups_body(choices, *shared, in.manifest, setups); }, "INSTALL",
        [&] { install_body(choices, *shared, setups, in); });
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
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // By index: one setup may be listed twice.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable("##row", selected == i, ImGuiSelectableFlags_None, ImVec2(0.0f, row_h))) clicked = i;
            ui::publish_last_item(labels[i]);
            const ImVec2 at = ImGui::GetItemRectMin();
            const float text_h = ui::text_size(labels[i], style).y;
            ui::paint_text(ImVec2(at.x + 6.0f, at.y + std::round((row_h - text_h) * 0.5f)), labels[i], style);
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
    return clicked;
}

}  // namespace korvane
