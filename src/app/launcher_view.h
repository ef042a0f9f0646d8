#pragma once

// What the launcher shows, worked out without a window: the column's place, the
// status of the source, what this machine holds, what the game reports, the
// footer, and the throttled check for a running simulator process.

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/version.h"  // build_platform_text
#include "games/assetto_corsa/install.h"
#include "games/processes.h"
#include "games/registry.h"
#include "telemetry/reading.h"
#include "ui/tone.h"
#include "ui/colour.h"

namespace korvane {

inline constexpr float k_launcher_column_max = 880.0f;

// Left margin that centres the column on a page wider than the column, on the
// 1/32 px grid; 0 on a narrower page.
float launcher_margin(float available_width);
float launcher_column_width(float available_width);

// The column's vertical gaps and the mark's size on a page `available` px high, where the
// rest of the column down to START's caption takes `fixed` px: the gaps at full size while
// they fit, then closed up to 30 %, then the mark shrunk to 40 px, then the gaps closed
// altogether, so START stays wholly on the page as long as anything can give way.
struct LauncherSpacing {
    float gap_scale = 1.0f;
    float mark_size = 78.0f;
};
inline constexpr float k_launcher_gaps_above_caption = 118.0f;  // at full size
inline constexpr float k_launcher_mark_full = 78.0f;
inline constexpr float k_launcher_mark_least = 40.0f;
LauncherSpacing launcher_spacing(float available, float fixed);

// The row the launcher describes: Assetto Corsa for an unknown or planned id.
const GameInfo& launcher_game(std::string_view game_id);

// Colours as roles; the drawing maps them onto the look.

struct ToneText {
    std::string text;
    Tone tone = Tone::Text;

    bool operator==(const ToneText&) const = default;
};

// The SIMULATOR panel's status line: demo first, then publishing, else waiting.
ToneText simulator_status(bool demo, bool publishing);

// Radius of the dot inside the status ring; `grow` is the publishing
// animation, 0..1. 0 means no dot.
float status_dot_radius(bool demo, bool publishing, float grow);

inline constexpr std::string_view k_competizione_note =
    "Competizione is read by the core and is not offered here yet: it keeps none of the track and car "
    "files the map, the road and the silhouette are drawn from, and its advice thresholds are still "
    "this game's.";

struct CapabilityRow {
    std::string_view label;
    bool measured = false;
};

inline constexpr std::size_t k_capability_rows = 8;

// The eight rows of THIS GAME REPORTS, in display order.
std::array<CapabilityRow, k_capability_rows> capability_rows(const Capabilities& caps);
// "6 of 8 measured".
std::string measured_summary(const Capabilities& caps);

inline constexpr std::string_view k_cannot_read_text = "nothing — this build cannot read it";

// Fixed greys of a capability the game does not report.
inline constexpr ui::Rgba8 k_unmeasured_dot = ui::rgb(80, 80, 80);
inline constexpr ui::Rgba8 k_unmeasured_label = ui::rgb(95, 95, 95);

struct MachineRow {
    std::string_view key;
    ToneText value;

    bool operator==(const MachineRow&) const = default;
};

// The five rows of ON THIS MACHINE; "—" for what the search has not answered yet.
std::array<MachineRow, 5> machine_rows(const std::optional<InstalledContent>& content, bool game_running, bool demo);
// The install folder as a path line, when it is known.
std::optional<std::string> machine_path_line(const InstalledContent& content);
// The note under the rows with the demo flag; none without it.
std::optional<std::string_view> machine_demo_note(bool folder_known, bool demo);

// START's fill at hover factor h: 28 % of the way to white at full hover.
ui::Rgba8 start_fill(ui::Rgba8 accent, float hover);

// The footer's five labels for the game row the launcher uses.
std::array<std::string, 5> launcher_footer_labels(std::string_view game_id);

// The ON THIS MACHINE panel's memory, over the real process list.
SimulatorCheckMemo& machine_panel_check();

}  // namespace korvane
