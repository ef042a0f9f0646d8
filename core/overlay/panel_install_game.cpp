#include "games/assetto_corsa/install.h"
#include "overlay/panel_files.h"

namespace korvane {

// Each action looks for the game again, so a game installed or moved since the last
// frame is found.

InstallOutcome install_panel_into_game() { return install_panel_files(find_ac_install()); }

InstallOutcome remove_panel_from_game() { return remove_panel_files(find_ac_install()); }

PanelInstallCheck check_panel_install() { return check_panel_install_in(find_ac_install()); }

}  // namespace korvane
