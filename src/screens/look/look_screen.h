#pragma once

// The LOOK tab that the "look" module adds: the five palettes as cards, the editor rows, a
// preview drawn in the active look and the share row for a look as one line. No save
// button: a change is written to look.json and applied to the whole window at the end of
// the frame that made it.
//
//   auto screen = std::make_unique<LookScreen>(load_look_settings());

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "look/palettes.h"
#include "screens/look/look_rows.h"
#include "screens/screen.h"
#include "ui/colour.h"
#include "widgets/share_row.h"

namespace korvane {

class LookScreen final : public Screen {
public:
    explicit LookScreen(Chosen settings) { tab_.settings = std::move(settings); }

    std::string title() const override { return "LOOK"; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;

    LookTab& tab() { return tab_; }

private:
    LookTab tab_;
};

// The tab as the module tabs make it: look.json as it reads now.
std::vector<std::unique_ptr<Screen>> look_tab_screens();

// The paste text and status of the look's share row. They outlive the tab object (a module
// change rebuilds it) but not the run; window thread only.
widgets::ShareState& look_share_state();

// look.json as it was before the last pasted look replaced it, for BACK; held for the run,
// window thread only.
std::optional<LookFileCopy>& look_before_paste();

// A palette card's description colour: the palette's text at 75 % per channel, opacity 191.
ui::Rgba8 palette_description_colour(std::uint32_t text_rrggbb);

void palette_list(LookTab& tab);
void look_preview();
void look_screen_ui(LookTab& tab);

}  // namespace korvane
