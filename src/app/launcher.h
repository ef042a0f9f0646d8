#pragma once

// The launcher: the page shown before START. It says which game will be read,
// what was found of it on this machine and what it reports, and ends with
// START. It keeps no state of its own between frames; the toolkit keeps the
// hover and publishing animations under their widget ids.
//
//   LaunchChoice choice = LaunchChoice::Nothing;
//   launcher_page(app, choice);                 // inside the central area
//   if (choice == LaunchChoice::Start) app.launched = true;

#include <string_view>

#include "app/geometry.h"
#include "games/assetto_corsa/install.h"
#include "games/registry.h"

namespace korvane {

struct App;
struct LiveState;

// The launcher's answer for one frame.
enum class LaunchChoice { Nothing, Start };

// The whole page in the current area: heading row, rule, and the launcher in a
// vertical scroll area below it.
void launcher_page(const App& app, LaunchChoice& choice);

// LAUNCHER on the left, the program's version on the right.
void launcher_heading_row();

// The centred column; sets the choice to Start in the frame START is pressed.
// `live` may be null (nothing publishes then). Answers where its panels and text are, from
// the panels' top to the footer's bottom.
Box launcher_area(LiveState* live, std::string_view game_id, bool demo, LaunchChoice& choice);

// The 230 × 48 button and the line under it (10 px apart at full spacing); true in the frame
// it is pressed, by the pointer or by keyboard activation while it has the focus.
bool start_button(float gap_scale = 1.0f);

// SIMULATOR and ON THIS MACHINE in the left column, THIS GAME REPORTS in the right.
void launcher_panels(const GameInfo& game, bool publishing, bool demo);

// The panel bodies; the machine panel takes what was found and whether the game runs.
void simulator_panel(const GameInfo& game, bool publishing, bool demo);
void machine_panel(const std::optional<InstalledContent>& content, bool game_running, bool demo);
// On the demo, what the demo's own readings report (the screens then show just that), else the game's.
void reports_panel(const GameInfo& game, bool demo = false);
std::string_view reports_panel_title(bool demo);

}  // namespace korvane
