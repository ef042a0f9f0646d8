#pragma once

// The opening every live screen's ui method shares: its sub-tab bar, a user screen standing
// in the chosen sub-tab, the `LiveState` lock, and the waiting placeholder while no reading
// has arrived.
//
//   void MyScreen::ui(LiveState& live) {
//       LiveSubTabs tabs{"TELEMETRY", titles_, &chosen_};
//       auto lock = live_screen_frame(live, &tabs);   // nullptr for a screen without sub-tabs
//       if (!lock) return;                            // placeholder or user screen drawn
//       Snapshot s = copy_what_this_frame_needs(live);
//       lock.unlock();                                // never hold it across drawing work
//       draw(s);
//   }

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "games/processes.h"
#include "screens/screen.h"
#include "telemetry/lap.h"

namespace korvane {

struct LiveState;

// Adds the session's finished laps to a screen's reading key: a lap finished, or the list
// replaced (a new session), gives another key. A finished lap is never changed in place.
void add_finished_laps(ReadingKey& key, std::span<const SharedLap> laps);

// What a plotting page shows while the lap has fewer than two samples.
inline constexpr std::string_view k_gathering_samples = "gathering the first samples…";

// The lines under "waiting for the simulator": "the game is not running" while none of the
// simulator's processes runs, else none. The process list is walked at most once a second;
// in between the last answer is given. Safe from any thread.
class GameDetection {
public:
    using ProcessCheck = korvane::ProcessCheck;

    GameDetection(ProcessCheck is_running, const Clock& clock);
    GameDetection(SimulatorCheck check, const Clock& clock);

    std::vector<std::string> answer();

private:
    SimulatorCheckMemo check_;
};

// The process-wide cache over the real process list.
GameDetection& game_detection();

// 72 px, "waiting for the simulator" (weak, 18 px whatever the text scale), 10 px, then the
// detection lines at 14 × the text scale in the warning colour.
void game_detection_status();

// The placeholder a live screen draws instead of its panels: the detection status in a
// nested area with every line centred.
void show_waiting_for_simulator();

// A user screen written in the screen language standing in for one of the program's
// sub-tabs. Answers true when it drew that screen (locking the state itself). Until the
// studio installs its hook this answers false and draws nothing.
using UserSubtabHook =
    std::function<bool(LiveState& live, std::string_view screen_title, std::string_view subtab_title)>;
void set_user_subtab_hook(UserSubtabHook hook);
bool user_subtab(LiveState& live, std::string_view screen_title, std::string_view subtab_title);
// Whether the frame built last (or being built) drew a user screen in place of a sub-tab.
bool user_subtab_drawn_in_last_frame();

struct LiveSubTabs {
    std::string_view screen_title;
    std::span<const std::string> titles;
    unsigned* chosen;  // the screen's stored index, written back in this frame
};

// Draws the sub-tab bar (when given) and asks `user_subtab`; then takes the lock. Answers it
// held when the screen should draw its panels from the newest reading, and an empty lock when
// the frame is already complete (a user screen stood in, or the placeholder was drawn).
std::unique_lock<std::mutex> live_screen_frame(LiveState& live, const LiveSubTabs* sub_tabs = nullptr);

}  // namespace korvane
