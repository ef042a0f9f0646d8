#pragma once

// The SETTINGS tabs' drawing, shared by the screen's files. Window thread only.

#include <imgui.h>

#include <string_view>

#include "config/app_config.h"
#include "screens/settings/settings_figures.h"
#include "ui/look.h"
#include "ui/text.h"

namespace korvane::settings {

using ui::StockFont;

inline constexpr float k_between_panels = 12.0f;

// Text at 11 in the normal colour, wrapped.
void note(std::string_view text);

// A stock button with its caption published for scripted runs.
bool stock_button(std::string_view caption, float base = 13.0f);

// The sliders hold the stored value to their range before drawing, so what is shown is what
// the next save writes.
void real_slider(const RealSlider& slider, float& value, const char* format);
void whole_slider(const WholeSlider& slider, std::uint64_t& value);

// Answers whether a unit was clicked (also the one already chosen).
bool display_tab(AppConfig& config);
void engineer_tab(AppConfig& config);
void sharing_tab(AppConfig& config);
void system_tab(AppConfig& config);
void about_tab();

}  // namespace korvane::settings
