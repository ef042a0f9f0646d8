#pragma once

// The launcher's offer of a newer build: "v0.4.9 IS OUT", its notes, a link to what changed,
// and a button that downloads, checks and installs it; under it the last fetch's outcome.
// The check runs once per process on "update-check"; each press runs one "update-fetch".

#include <string>
#include <string_view>

#include "ui/colour.h"

namespace korvane {

// True the first time it is asked in a process: the launcher starts the check then.
bool claim_update_check();

// The banner in the launcher's column when the check found a newer build for this system;
// nothing otherwise. True when it drew.
bool update_banner_frame();

// 268 × 42, "UPDATE NOW — {label}"; true when pressed or activated by the keyboard.
bool update_button(std::string_view platform_label);

// "v{} IS OUT"
std::string update_heading(std::string_view version);
// Each premultiplied channel × 0.14, rounded down after adding a half.
ui::Rgba8 update_banner_fill(ui::Rgba8 emphasis);
// Each colour channel lifted towards white by 0.3 × hover; opaque.
ui::Rgba8 update_button_fill(ui::Rgba8 emphasis, float hover);
// <site>/changelog/#window
std::string changelog_link(std::string_view site);

}  // namespace korvane
