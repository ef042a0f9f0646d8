#include <imgui.h>

#include <algorithm>

#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/traces_figures.h"
#include "screens/dashboard/columns.h"
#include "telemetry/catalogue.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/panel.h"
#include "widgets/plot_stack.h"

namespace korvane {

namespace {

constexpr float k_chooser_width = 230.0f;

// The kit's 11-point text for the stock controls drawn inside.
class SmallFont {
public:
    SmallFont() { ImGui::PushFont(ui::font_for(ui::Face::Sans, ui::scaled(11.0f))); }
    ~SmallFont() { ImGui::PopFont(); }
    SmallFont(const SmallFont&) = delete;
    SmallFont& operator=(const SmallFont&) = delete;
};

bool small_button(const char* caption) {
    const bool pressed = ImGui::Button(caption);
    ui::publish_last_item(caption);
    return pressed;
}

void channel_presets_row(std::vector<std::size_t>& channels) {
    SmallFont font;
    if (small_button("NONE")) channels.clear();
    ImGui::SameLine();
    if (small_button("SPEED + PEDALS")) channels = find_channel_preset();
}

void channel_checklist(std::vector<std::size_t>& channels) {
    const std::vector<ChannelEntry>& catalogue = channel_catalogue();
    SmallFont font;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const ChannelEntry& entry = catalogue[i];
        if (i == 0 || entry.group != catalogue[i - 1].group) {
            if (i > 0) ui::add_space(8.0f);
            ui::label(entry.group, ui::coloured_style(11.0f, ui::look_accent()));
        }
        bool ticked = std::find(channels.begin(), channels.end(), i) != channels.end();
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Checkbox(entry.title.c_str(), &ticked)) tick_channel(channels, i, ticked);
        ui::publish_last_item(entry.title);
        ImGui::PopID();
    }
}

void channels_panel(std::vector<std::size_t>& channels, bool measured) {
    widgets::tight_panel("CHANNELS", [&] {
        channel_presets_row(channels);
        if (!measured) {
            ui::add_space(6.0f);
            ui::label(k_old_lap_note, ui::coloured_style(11.0f, ui::look_warning()));
        }
        ui::add_space(6.0f);
        const float h = std::max(ImGui::GetContentRegionAvail().y - 12.0f, 160.0f);
        if (ImGui::BeginChild("checklist", ImVec2(0.0f, h))) channel_checklist(channels);
        ImGui::EndChild();
    });
}

void traces_plots_column(const std::vector<std::size_t>& channels, std::span<const TelemetryPoint> samples,
                         std::span<const TelemetryPoint> reference, std::optional<float>& cursor) {
    if (channels.empty()) {
        widgets::tight_panel("NOTHING CHOSEN", [] { ui::label(k_nothing_chosen, ui::weak_style(14.0f)); });
        return;
    }
    const std::vector<ChannelEntry>& catalogue = channel_catalogue();
    std::vector<widgets::StackedLapPlot> plots;
    for (std::size_t index : channels) {
        if (index >= catalogue.size()) continue;
        const ChannelEntry& entry = catalogue[index];
        plots.push_back({entry.title, entry.title, entry.bottom, entry.top, entry.series});
    }
    const widgets::LapStack stack{samples, reference, cursor, ImGui::GetContentRegionAvail().y};
    if (auto at = widgets::lap_plot_stack(plots, stack).hovered) cursor = at;
}

}  // namespace

void traces_page(AnalysisChoice& choice, std::span<const TelemetryPoint> samples,
                 std::span<const TelemetryPoint> reference) {
    const bool measured = lap_measured(samples);
    sized_columns({k_chooser_width, 0.0f}, 10.0f,
                  {[&] { channels_panel(choice.traces_channels, measured); },
                   [&] { traces_plots_column(choice.traces_channels, samples, reference, choice.cursor); }});
}

}  // namespace korvane
