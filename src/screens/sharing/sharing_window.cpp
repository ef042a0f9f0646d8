#include "screens/sharing/sharing_window.h"

#include <algorithm>
#include <mutex>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "base/text.h"
#include "config/config_file.h"
#include "lan/discovery.h"
#include "live/live_state.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"
#include "widgets/grid.h"
#include "widgets/panel.h"
#include "widgets/rows.h"
#include "widgets/tabs.h"

namespace korvane {

namespace {

constexpr const char* k_popup = "##sharing";
constexpr float k_content_width = 600.0f;
// About the height of the tallest tab: the window's top is placed as if it were this tall.
constexpr float k_nominal_height = 500.0f;
constexpr float k_window_margin = 16.0f;
// Peer texts come from the network; a long one is cut where it is shown.
constexpr std::size_t k_shown_text_max = 40;

struct Copies {
    LanSettings settings;
    SenderStatus sender;
    std::uint64_t sent = 0;
    WatchStatus watch;
    std::vector<Peer> peers;
    std::optional<std::string> discovery_error;
};

Copies take_copies(LiveState& live) {
    std::lock_guard lock(live.mutex);
    return {live.lan, live.sender_status, live.datagrams_sent, live.watch, live.peers, live.discovery_error};
}

void centred_label(std::string_view text, const ui::TextStyle& style) {
    const float w = ui::text_size(text, style).x;
    const float avail = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (avail - w) * 0.5f));
    ui::label(text, style, ui::Wrap::No);
}

void grid_rows(const char* id, const std::vector<OnAirRow>& rows) {
    if (!widgets::begin_grid(id, 2)) return;
    for (const OnAirRow& row : rows) widgets::grid_row(row.label, row.value);
    widgets::end_grid();
}

void small(std::string_view text) { ui::label(text, ui::weak_style(11.0f)); }
void small_normal(std::string_view text) { ui::label(text, ui::normal_style(11.0f)); }

void status_note(std::string_view text, Tone role) {
    ui::add_space(4.0f);
    ui::label(text, ui::coloured_style(11.0f, ui::tone_colour(role)));
}

using ui::StockFont;

bool tick_box(const char* label, bool& value) {
    StockFont font(13.0f);
    return ImGui::Checkbox(label, &value);
}

bool text_box(const char* id, const char* hint, std::string& text, float width) {
    StockFont font(13.0f);
    ImGui::SetNextItemWidth(width);
    return ImGui::InputTextWithHint(id, hint, &text);
}

// A small label on the middle line of the stock controls of its row.
void row_label(std::string_view text) {
    const float frame = ui::scaled(13.0f) + 2.0f * ImGui::GetStyle().FramePadding.y;
    const float gap = frame - ui::text_size(text, ui::weak_style(11.0f)).y;
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0f, gap * 0.5f));
    small(text);
}

bool address_row(const char* label, std::string& host, const char* placeholder, std::string& port) {
    ImGui::PushID(label);
    const float y = ImGui::GetCursorPosY();
    row_label(label);
    ImGui::SameLine();
    ImGui::SetCursorPosY(y);
    bool changed = text_box("##host", placeholder, host, 240.0f);
    ImGui::SameLine();
    row_label("port");
    ImGui::SameLine();
    ImGui::SetCursorPosY(y);
    changed = text_box("##port", "9001", port, 70.0f) || changed;
    ImGui::PopID();
    return changed;
}

widgets::ButtonLook small_button_look(float px, bool disabled) {
    widgets::ButtonLook look = widgets::standard_button_look(true);
    look.text_px = ui::scaled(px);
    look.height = std::max(22.0f, look.text_px + 10.0f);
    look.width = 0.0f;
    look.disabled = disabled;
    return look;
}

bool switch_button(std::string_view caption, bool on) {
    widgets::ButtonLook look;
    look.text_px = ui::scaled(14.0f);
    look.width = 150.0f;
    look.height = 30.0f;
    look.edge = on ? ui::look_good() : ui::look_accent();
    look.fill = ui::look_good();
    look.filled = on;
    look.caption = on ? ui::ink_on(ui::look_good()) : ui::look_accent();
    return widgets::button(caption, look);
}

// Moves the cursor so an item of `width` ends at the content's right edge.
void to_right_end(float width) {
    ImGui::SameLine();
    const float right = ImGui::GetWindowContentRegionMax().x;
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - width));
}

void peer_row(SharingWindowState& state, LanSettings& s, const Peer& peer) {
    const bool listens = peer_listens(peer);
    const std::string name(utf8_prefix(peer.name, k_shown_text_max));
    const std::string caption = "SEND TO " + name;
    ImGui::BeginDisabled(!listens);
    if (widgets::button(caption, small_button_look(11.0f, !listens))) press_send_to(state, s, peer);
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 4.0f);
    const std::string line = peer_line(peer);
    ui::label(utf8_prefix(line, 2 * k_shown_text_max + 30), listens ? ui::normal_style(11.0f) : ui::weak_style(11.0f));
    if (!listens) small("   not listening, so nothing can be sent to them");
}

void network_panel_body(SharingWindowState& state, LanSettings& s, const Copies& c) {
    tick_box("let others find this machine", s.announce);
    small("a name, a role and a port every two seconds — never anything about the driving");
    ui::add_space(6.0f);
    if (c.discovery_error) {
        status_note(*c.discovery_error, Tone::Warning);
        small("type an address below instead — it works the same");
        return;
    }
    if (c.peers.empty()) {
        small("nobody else yet — they need this program open and findable too");
        return;
    }
    for (std::size_t i = 0; i < c.peers.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        peer_row(state, s, c.peers[i]);
        ImGui::PopID();
    }
}

void copy_address_row(const std::string& text) {
    const widgets::ButtonLook copy = small_button_look(11.0f, false);
    const ui::TextStyle style = ui::coloured_style(14.0f, ui::look_accent());
    const float y = ImGui::GetCursorPosY();
    ImGui::SetCursorPosY(y + std::max(0.0f, (copy.height - ui::text_size(text, style).y) * 0.5f));
    ui::label(text, style, ui::Wrap::No);
    ImGui::SameLine();
    ImGui::SetCursorPosY(y);
    if (widgets::button("copy", copy)) ImGui::SetClipboardText(text.c_str());
}

void watch_panel_body(SharingWindowState& state, LanSettings& s, const Copies& c) {
    bool watching = mode_watches(s.mode);
    if (tick_box("show me somebody else's session", watching))
        s.mode = watching ? start_watching(s.mode) : stop_watching(s.mode);
    ui::add_space(6.0f);
    if (address_row("on", state.listen_host, "0.0.0.0 for the network", state.listen_port)) {
        s.receive_from = composed_address(state.listen_host, state.listen_port);
        if (!s.receive_from.empty() && !mode_watches(s.mode)) s.mode = start_watching(s.mode);
    }
    if (const auto targets = send_to_addresses(state.listen_host, state.listen_port, state.local_addresses);
        !targets.empty()) {
        ui::add_space(6.0f);
        small("tell them to send to");
        for (std::size_t i = 0; i < targets.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            copy_address_row(targets[i]);
            ImGui::PopID();
        }
    }
    if (const auto line = watch_line(s, c.watch)) {
        status_note(utf8_prefix(line->note, 3 * k_shown_text_max), line->colour);
        if (line->figures) small_normal(*line->figures);
    }
}

void send_panel_body(SharingWindowState& state, LanSettings& s, const Copies& c) {
    bool sending = mode_sends(s.mode);
    if (tick_box("send what I am driving to somebody", sending))
        s.mode = sending ? start_sending(s.mode) : stop_sending(s.mode);
    ui::add_space(6.0f);
    if (address_row("to", state.send_host, "friend-pc or 192.168.1.20", state.send_port)) {
        s.broadcast_to = composed_address(state.send_host, state.send_port);
        if (!s.broadcast_to.empty() && !mode_sends(s.mode)) s.mode = start_sending(s.mode);
    }
    const float y = ImGui::GetCursorPosY();
    row_label("as");
    ImGui::SameLine();
    ImGui::SetCursorPosY(y);
    text_box("##name", "your name, so they know whose numbers these are", s.broadcast_name, 320.0f);
    ui::add_space(6.0f);
    {
        StockFont font(13.0f);
        ImGui::SetNextItemWidth(240.0f);
        ImGui::SliderFloat("frames a second", &s.share_hz, 1.0f, 30.0f, "%.0f", ImGuiSliderFlags_AlwaysClamp);
    }
    small("30 keeps their screens as smooth as yours; 10 is enough to follow and sends a third as much");
    ui::add_space(8.0f);
    small("what they see");
    const std::pair<const char*, bool*> blocks[] = {{"TELEMETRY", &s.show_telemetry},
                                                    {"ENGINEER", &s.show_engineer},
                                                    {"SESSION", &s.show_session},
                                                    {"TIMING", &s.show_timing},
                                                    {"FUEL", &s.show_fuel}};
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        if (i > 0) {
            ImGui::SameLine();
            const float next = ImGui::CalcTextSize(blocks[i].first).x + ImGui::GetFrameHeight() * 2.0f;
            if (ImGui::GetCursorScreenPos().x + next > right) ImGui::NewLine();
        }
        tick_box(blocks[i].first, *blocks[i].second);
    }
    if (const auto line = sender_line(c.sender, c.sent)) status_note(line->first, line->second);
}

void send_options_body(LanSettings& s) {
    tick_box("only send while the car is on track", s.only_on_track);
    small("a session spent in the menus otherwise sends ten frames a second saying nothing is happening");
    ui::add_space(6.0f);
    StockFont font(13.0f);
    ImGui::SetNextItemWidth(240.0f);
    ImGui::SliderFloat("call the link quiet after (s)", &s.quiet_after_s, 1.0f, 30.0f, "%.0f",
                       ImGuiSliderFlags_AlwaysClamp);
}

void step_row(std::string_view number, std::string_view sentence) {
    ui::label(number, ui::coloured_style(14.0f, ui::look_accent()), ui::Wrap::No);
    ImGui::SameLine();
    ui::label(sentence, ui::normal_style(14.0f));
    ui::add_space(4.0f);
}

void how_steps_body() {
    step_row("1", "On the machine that will watch: tick \"show me somebody else's session\" and read out the "
                  "address under it.");
    step_row("2", "On the machine that is driving: press SEND TO in the list, or type that address into the two "
                  "boxes.");
    step_row("3", "Put a name in \"as\" — it is what the watcher's screen says at the bottom.");
    step_row("4", "That is all. Their tabs fill with your session: the map, the traces, the corner table, the "
                  "engineer.");
}

void trouble_panel_body(SharingWindowState& state) {
    ui::label("Both machines count frames — the driver's beside the address, the watcher's under it. Sent climbing "
              "with nothing received is the network or a firewall; both at zero is a machine that is not sending.",
              ui::normal_style(14.0f));
    ui::add_space(8.0f);
    if (widgets::button("OPEN THE HANDBOOK", small_button_look(14.0f, false))) state.guide_requested = true;
    small("two chapters: setting it up, and every way it goes wrong");
}

void sharing_header(SharingWindowState& state, const LanSettings& s) {
    ui::label("STREAMING", ui::strong_style(26.0f * ui::reading_factor(), ui::look_accent()), ui::Wrap::No);
    const float title_bottom = ImGui::GetItemRectMax().y;
    ImGui::SameLine(0.0f, 10.0f);
    const ui::TextStyle mode = s.mode == LanMode::Off ? ui::weak_style(14.0f) : ui::coloured_style(14.0f, ui::look_good());
    const float h = ui::text_size(mode_label(s.mode), mode).y;
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, title_bottom - h - 4.0f));
    ui::label(mode_label(s.mode), mode, ui::Wrap::No);
    to_right_end(widgets::button_width("CLOSE"));
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, title_bottom - widgets::button_height));
    if (widgets::button("CLOSE", true)) state.close_requested = true;
    if (const auto warning = sharing_warning(s)) {
        ui::add_space(4.0f);
        ui::label(*warning, ui::coloured_style(11.0f, ui::look_warning()));
    }
}

void sharing_switches(SharingWindowState& state, LanSettings& s) {
    const bool was_watching = mode_watches(s.mode);
    if (switch_button(mode_sends(s.mode) ? "SHARING ✓" : "SHARE MY SESSION", mode_sends(s.mode)))
        press_share_switch(state, s);
    ImGui::SameLine(0.0f, 10.0f);
    if (switch_button(was_watching ? "WATCHING ✓" : "WATCH SOMEBODY", was_watching))
        press_watch_switch(state, s, was_watching);
    if (s.mode != LanMode::Off) {
        to_right_end(widgets::button_width("EVERYTHING OFF"));
        if (widgets::button("EVERYTHING OFF", true)) press_everything_off(state, s);
    }
}

void sharing_panel(SharingWindowState& state, LanSettings& s, const Copies& c) {
    switch (state.tab) {
        case 0:
            widgets::panel("ON THIS NETWORK", [&] { network_panel_body(state, s, c); });
            ui::add_space(10.0f);
            widgets::panel("WATCH SOMEBODY ELSE", [&] { watch_panel_body(state, s, c); });
            break;
        case 1:
            widgets::panel("SEND THIS SESSION", [&] { send_panel_body(state, s, c); });
            ui::add_space(10.0f);
            widgets::panel("AND", [&] { send_options_body(s); });
            break;
        default:
            widgets::panel("TWO MACHINES, ONE SESSION", [] { how_steps_body(); });
            ui::add_space(10.0f);
            widgets::panel("WHEN IT DOES NOT WORK", [&] { trouble_panel_body(state); });
            break;
    }
}

void dialog_body(SharingWindowState& state, LanSettings& s, const Copies& c) {
    ImGui::Dummy(ImVec2(k_content_width, 0.0f));
    sharing_header(state, s);
    ui::add_space(8.0f);
    sharing_switches(state, s);
    ui::add_space(8.0f);
    static const std::vector<std::string> tabs{"WATCH SOMEBODY", "SEND MINE", "HOW IT WORKS"};
    state.tab = std::min(sub_tab_bar(tabs, state.tab), 2u);
    ui::add_space(8.0f);
    sharing_panel(state, s, c);
    if (state.status) {
        ui::add_space(6.0f);
        ui::label(*state.status, ui::coloured_style(11.0f, ui::look_good()));
    }
    if (state.close_problem) {
        ui::add_space(6.0f);
        ui::label(*state.close_problem, ui::coloured_style(11.0f, ui::look_alarm()));
    }
}

void close_and_save(SharingWindowState& state, const LanSettings& s, const ConfigAccess& config) {
    state.close_requested = false;
    std::expected<AppConfig, std::string> loaded = config.load();
    std::optional<std::string> problem;
    if (!loaded) {
        problem = "config.json could not be read, so nothing was saved: " + loaded.error();
    } else {
        write_lan_settings(*loaded, s);
        if (auto saved = config.save(*loaded); !saved) problem = "config.json could not be saved: " + saved.error();
    }
    // The first failure keeps the window up to say so; closing again closes.
    if (problem && !state.close_problem) {
        state.close_problem = std::move(problem);
        return;
    }
    state.close_problem.reset();
    state.open = false;
}

}  // namespace

LanButtonLook show_lan_button(LiveState& live) {
    LanSettings settings;
    SenderStatus status;
    {
        std::lock_guard lock(live.mutex);
        settings = live.lan;
        status = live.sender_status;
    }
    LanButtonText text = lan_button_text(settings, status);
    return {std::move(text.label), ui::tone_colour(text.colour)};
}

float lan_button_width(const LanButtonLook& look) {
    const ui::TextStyle style{ui::scaled(14.0f), {}, ui::Face::Mono};
    return std::max(ui::text_size(look.label, style).x + 24.0f, 130.0f);
}

bool draw_lan_button(const LanButtonLook& look, float width) {
    const ui::Theme theme = ui::current_theme();
    widgets::ButtonLook b;
    b.text_px = ui::scaled(14.0f);
    b.width = width;
    b.height = 28.0f;
    b.fill = theme.widget_fill;
    b.edge = theme.stroke;
    b.caption = look.colour;
    const bool clicked = widgets::button(look.label, b);
    // Scripted runs press it by one name, whatever its label says.
    if (look.label != "LAN") ui::publish_last_item("LAN");
    return clicked;
}

void open_sharing_from_button(SharingWindowState& state, LiveState& live) {
    std::string name;
    {
        std::lock_guard lock(live.mutex);
        if (live.newest) name = live.newest->fixed.driver_name;
    }
    open_sharing_window(state, lan::find_local_addresses(), std::move(name));
}

void onair_layout(LiveState& live) {
    LanSettings settings;
    SenderStatus status;
    std::optional<Reading> newest;
    {
        std::lock_guard lock(live.mutex);
        settings = live.lan;
        status = live.sender_status;
        newest = live.newest;
    }
    const OnAirTitle title = onair_title(status);
    ui::add_space(30.0f);
    centred_label(title.title, {ui::scaled(26.0f) * ui::reading_factor() * 1.6f, ui::tone_colour(title.colour), ui::Face::Bold});
    ui::add_space(6.0f);
    centred_label(title.line, ui::normal_style(14.0f));
    ui::add_space(24.0f);
    const std::vector<OnAirRow> out = going_out_rows(settings);
    const std::vector<OnAirRow> car = car_rows(newest ? &*newest : nullptr);
    widgets::panel_pair(
        "onair", "WHAT IS GOING OUT", [&] { grid_rows("onair-out", out); }, "THE CAR",
        [&] {
            if (car.empty())
                ui::label("no game is publishing — whoever is watching sees nothing",
                          ui::coloured_style(14.0f, ui::look_warning()));
            else
                grid_rows("onair-car", car);
        });
    ui::add_space(20.0f);
    centred_label("LAN · the button above · to come back to the screens", ui::normal_style(11.0f));
}

ConfigAccess program_config_access() {
    return {[] { return load_config(); }, [](const AppConfig& c) { return save_config(c); }};
}

void sharing_window(SharingWindowState& state, LiveState& live, const ConfigAccess& config) {
    if (!state.open) return;
    Copies c = take_copies(live);
    const LanSettings unedited = c.settings;
    LanSettings& s = c.settings;
    if (!state.fields_ready) fill_address_boxes(state, s);

    if (!ImGui::IsPopupOpen(k_popup)) ImGui::OpenPopup(k_popup);
    const ImGuiViewport* view = ImGui::GetMainViewport();
    // The top edge stays put whichever tab is open, so the tab row does not move under the
    // pointer; a tab taller than the room left scrolls.
    const float top = std::max(k_window_margin, (view->Size.y - k_nominal_height) * 0.5f);
    ImGui::SetNextWindowPos(ImVec2(view->Pos.x + view->Size.x * 0.5f, view->Pos.y + top), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                        ImVec2(view->Size.x, std::max(100.0f, view->Size.y - top - k_window_margin)));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::BeginPopupModal(k_popup, nullptr, flags)) {
        dialog_body(state, s, c);
        // The toolkit's modal ignores clicks around it; a press on the backdrop closes it here.
        const ImVec2 at = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
            (mouse.x < at.x || mouse.y < at.y || mouse.x >= at.x + size.x || mouse.y >= at.y + size.y))
            state.close_requested = true;
        if (state.close_requested) close_and_save(state, s, config);
        if (!state.open || state.guide_requested) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    if (!(s == unedited)) {
        std::lock_guard lock(live.mutex);
        live.lan = s;
    }
}

}  // namespace korvane
