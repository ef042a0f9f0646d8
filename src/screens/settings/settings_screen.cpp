#include "screens/settings/settings_screen.h"

#include <imgui.h>

#include <chrono>
#include <expected>

#include "config/config_file.h"
#include "games/assetto_corsa/install.h"
#include "screens/live_frame.h"
#include "screens/settings/settings_figures.h"
#include "screens/settings/settings_parts.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "ui/tone.h"
#include "widgets/button.h"
#include "widgets/panel.h"
#include "widgets/tabs.h"

namespace korvane {

namespace {

// A simulator search and 23 file reads: often enough that an install done outside the
// program shows soon, rarely enough to keep file work off most frames.
constexpr auto k_panel_check_every = std::chrono::milliseconds(500);

const std::vector<std::string>& tab_names() {
    static const std::vector<std::string> names(settings::k_tab_names.begin(), settings::k_tab_names.end());
    return names;
}

SettingsScreen::GameFinder default_finder() {
    return [] { return find_ac_install(); };
}

#if defined(_WIN32)
constexpr std::string_view k_bridge_text = "Not needed on this system: the application makes the shared mapping itself.";
#else
// The panel inside the game reads a named mapping in the game's prefix; here the frame is a file.
constexpr std::string_view k_bridge_text =
    "Needed on this system. The panel inside the game reads a Windows named mapping in the game's prefix, while "
    "this program writes its frame to a file in /dev/shm (or the folder KORVANE_SHM_DIR names): a bridge has to "
    "map that file into the prefix before the panel sees anything.";
#endif

void show_panel_install(const settings::PanelRow& row) {
    ui::label(row.label, ui::weak_style(11.0f));
    ui::add_space(8.0f);
    ui::label(row.value, ui::coloured_style(14.0f, ui::tone_colour(row.tone)));
}

}  // namespace

SettingsScreen::SettingsScreen(LoadedConfig loaded, GameFinder find_game, const Clock& clock)
    : working_(loaded ? *loaded : default_config()),
      saved_(working_),
      find_game_(find_game ? std::move(find_game) : default_finder()),
      clock_(clock) {
    if (!loaded) unreadable_ = loaded.error();
    describe_search = [] { return ac_install_search_text(); };
}

std::vector<std::string> SettingsScreen::tabs() const { return tab_names(); }

void SettingsScreen::set_tab(unsigned index) {
    if (index < settings::k_tab_names.size()) tab_ = index;
}

bool SettingsScreen::save_blocked(bool) {
    if (!unreadable_) return false;
    status_ = settings::unreadable_file_text(*unreadable_);
    return true;
}

void SettingsScreen::save() {
    if (save_blocked(false)) return;
    const auto ok = save_config(working_);
    if (ok) saved_ = working_;
    status_ = ok ? std::string(settings::saved_text(tab_)) : settings::save_failed_text(ok.error());
}

void SettingsScreen::save_units() {
    if (save_blocked(true)) return;
    const auto ok = save_config(working_);
    if (ok) saved_ = working_;
    status_ = ok ? std::string(settings::k_units_saved) : settings::save_failed_text(ok.error());
}

void SettingsScreen::reload() {
    auto loaded = load_config();
    if (!loaded) {
        // The edits stay, and so does the guard: the file is still not one we could read.
        unreadable_ = loaded.error();
        status_ = settings::reload_failed_text(loaded.error());
        return;
    }
    working_ = std::move(*loaded);
    saved_ = working_;
    unreadable_.reset();
    status_ = std::string(settings::k_reloaded);
}

std::optional<std::string> SettingsScreen::unsaved_changes() const {
    return settings::unsaved_tabs_text(working_, saved_);
}

std::expected<void, std::string> SettingsScreen::save_unsaved() {
    if (save_blocked(false)) return std::unexpected(*status_);
    const auto ok = save_config(working_);
    if (!ok) return std::unexpected(settings::save_failed_text(ok.error()));
    saved_ = working_;
    return {};
}

void SettingsScreen::take_over(Screen& before) {
    auto* old = dynamic_cast<SettingsScreen*>(&before);
    if (old == nullptr) return;
    tab_ = old->tab_;
    status_ = old->status_;
    if (!old->unsaved_changes()) return;  // the file just read is as fresh
    working_ = old->working_;
    saved_ = old->saved_;
    unreadable_ = old->unreadable_;
}

void SettingsScreen::ui(LiveState& live) {
    tab_ = sub_tab_bar(tab_names(), tab_);
    if (user_subtab(live, "SETTINGS", settings::k_tab_names[tab_])) return;
    draw_tab();
    if (status_) {
        ui::add_space(10.0f);
        ui::label(*status_, ui::coloured_style(11.0f, ui::look_good()));
    }
}

void SettingsScreen::draw_tab() {
    using namespace settings;
    auto save_reload_row = [this] {
        if (stock_button("SAVE")) save();
        ImGui::SameLine();
        if (stock_button("RELOAD")) reload();
        if (tab_unsaved(tab_, working_, saved_)) {
            ImGui::SameLine(0.0f, 12.0f);
            ImGui::AlignTextToFramePadding();
            ui::label(k_not_saved, ui::coloured_style(11.0f, ui::look_warning()), ui::Wrap::No);
        }
    };
    switch (tab_) {
        case Display:
            if (display_tab(working_)) save_units();
            break;
        case Engineer:
            engineer_tab(working_);
            ui::add_space(k_between_panels);
            save_reload_row();
            break;
        case InGamePanel: draw_panel_tab(); break;
        case Sharing:
            sharing_tab(working_);
            ui::add_space(8.0f);
            save_reload_row();
            break;
        case System:
            system_tab(working_);
            ui::add_space(k_between_panels);
            save_reload_row();
            break;
        case About: about_tab(); break;
        default: break;
    }
}

void SettingsScreen::refresh_panel_check(bool force) {
    const auto now = clock_.now();
    if (!force && panel_check_ && now - checked_at_ < k_panel_check_every) return;
    panel_check_ = check_panel_install_in(find_game_());
    checked_at_ = now;
    search_text_.reset();
    if (!panel_check_->game_folder && describe_search) search_text_ = describe_search();
}

void SettingsScreen::panel_action(std::string_view button) {
    const auto folder = find_game_();
    install_outcome_ = button == settings::k_remove_button ? remove_panel_files(folder) : install_panel_files(folder);
    refresh_panel_check(true);
}

void SettingsScreen::draw_panel_tab() {
    // The tab opens when it was not drawn in the frame before.
    const int frame = ImGui::GetFrameCount();
    refresh_panel_check(frame != panel_drawn_frame_ + 1);
    panel_drawn_frame_ = frame;
    const PanelInstallCheck check = *panel_check_;

    widgets::panel("THE PANEL INSIDE THE GAME", [&] {
        const auto rows = settings::panel_install_rows(check);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) ui::add_space(7.0f);
            show_panel_install(rows[i]);
            if (i == 0 && search_text_) {
                ui::add_space(4.0f);
                ui::label(*search_text_, ui::normal_style(11.0f));
            }
        }
        if (check.installed_version) {
            ui::add_space(8.0f);
            ui::label(settings::k_open_in_game, ui::normal_style(11.0f));
        }
        ui::add_space(10.0f);
        widgets::ButtonLook look = widgets::standard_button_look(false);
        look.text_px = ui::scaled(14.0f);
        std::optional<std::string_view> clicked;
        bool first = true;
        for (std::string_view caption : settings::panel_install_buttons(check)) {
            if (!first) ImGui::SameLine(0.0f, 8.0f);
            widgets::ButtonLook this_look = first ? look : widgets::standard_button_look(true);
            this_look.text_px = look.text_px;
            this_look.width = widgets::button_width(caption) * look.text_px / 13.0f;
            if (widgets::button(caption, this_look)) clicked = caption;
            first = false;
        }
        if (clicked) panel_action(*clicked);
        if (install_outcome_) {
            ui::add_space(8.0f);
            const Tone tone = install_outcome_->ok ? Tone::Good : Tone::Alarm;
            ui::label(install_outcome_->text, ui::coloured_style(14.0f, ui::tone_colour(tone)));
        }
    });
    ui::add_space(settings::k_between_panels);
    widgets::panel("THE BRIDGE", [] { ui::label(k_bridge_text, ui::normal_style(14.0f)); });
}

}  // namespace korvane
