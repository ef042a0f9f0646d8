#include "app/shell_standins.h"

#include <algorithm>
#include <mutex>

#include <imgui.h>

#include "live/live_state.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"

namespace korvane {

namespace {

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

std::string mode_label(LanMode mode) {
    switch (mode) {
        case LanMode::Off: return "OFF";
        case LanMode::Share: return "SHARE";
        case LanMode::OnAir: return "ON AIR";
        case LanMode::Watch: return "WATCH";
        case LanMode::Both: return "BOTH";
    }
    return "OFF";
}

void centred_label(std::string_view text, const ui::TextStyle& style) {
    const float w = ui::text_size(text, style).x;
    const float avail = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (avail - w) * 0.5f));
    ui::label(text, style, ui::Wrap::No);
}

}  // namespace

LanButtonLook show_lan_button(LiveState& live) {
    LanSettings lan;
    SenderStatus status;
    {
        std::lock_guard lock(live.mutex);
        lan = live.lan;
        status = live.sender_status;
    }
    const bool sends = lan.mode == LanMode::Share || lan.mode == LanMode::OnAir || lan.mode == LanMode::Both;
    const bool listens = lan.mode == LanMode::Watch || lan.mode == LanMode::Both;
    const bool warn = std::holds_alternative<SenderFailed>(status) || (sends && blank(lan.broadcast_to)) ||
                      (listens && blank(lan.receive_from));
    if (warn) {
        return {"LAN · " + mode_label(lan.mode) + " ⚠", ui::look_alarm()};
    }
    switch (lan.mode) {
        case LanMode::Off: return {"LAN", ui::current_theme().weak_text};
        case LanMode::Watch: return {"LAN · WATCH", ui::look_accent()};
        default: return {"LAN · " + mode_label(lan.mode), ui::look_good()};
    }
}

void onair_view(LiveState& live) {
    SenderStatus status;
    {
        std::lock_guard lock(live.mutex);
        status = live.sender_status;
    }
    const float size = 26.0f * ui::text_scale() * ui::reading_factor() * 1.6f;
    ui::add_space(30.0f);
    if (const auto* s = std::get_if<SenderSending>(&status)) {
        centred_label("ON AIR", {size, ui::look_good(), ui::Face::Bold});
        ui::add_space(6.0f);
        centred_label("to " + s->destination, ui::normal_style(14.0f));
    } else if (const auto* f = std::get_if<SenderFailed>(&status)) {
        centred_label("OFF AIR", {size, ui::look_alarm(), ui::Face::Bold});
        ui::add_space(6.0f);
        centred_label(f->error, ui::normal_style(14.0f));
    } else {
        centred_label("NOT SENDING", {size, ui::look_warning(), ui::Face::Bold});
        ui::add_space(6.0f);
        centred_label("no address to send to", ui::normal_style(14.0f));
    }
    ui::add_space(20.0f);
    centred_label("LAN · the button above · to come back to the screens", ui::normal_style(11.0f));
}

}  // namespace korvane
