#pragma once

// The STUDIO tab, where screens are written: the document with its editor and reference, what
// it draws beside it as one types, and the sections of ready-made lines, the program's own
// tabs, builds and sending a screen. Everything runs on the window thread inside the frame;
// the studio edits an unkept copy of the document and only KEEP IT and the build actions
// write files (and raise the module generation, which rebuilds the tabs).

#include <imgui.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvl/document_files.h"
#include "screens/screen.h"
#include "studio/draft.h"
#include "telemetry/sample.h"

namespace korvane::kvl {

// The common step after any change of the text: compiled again, the preparation cleared.
void recompile_tab(UserScreenTab& tab);

void studio_screen_ui(UserScreenTab& tab, LiveState& live);

// The document column and its parts.
void document_panel(UserScreenTab& tab);
void keep_row(UserScreenTab& tab, bool unkept);
void keep_document(UserScreenTab& tab);
void back_to_kept(UserScreenTab& tab);

// The preview column and its parts.
struct ScreenChoice {
    std::string name;
    std::size_t index = 0;
    bool named = false;
};
std::vector<ScreenChoice> screen_choices(const UserScreenTab& tab);
// `fill_height`: as tall as the column it stands in (beside the document).
void what_it_draws(UserScreenTab& tab, const Sample* sample, bool fill_height = false);
std::optional<std::size_t> screen_chooser(std::span<const ScreenChoice> choices, std::size_t chosen);
void own_window_notice();
void own_window_button();

// The sections.
void ready_made_lines_panel(UserScreenTab& tab);
void own_tabs_panel(UserScreenTab& tab);
void builds_panel(UserScreenTab& tab);
void send_panel(UserScreenTab& tab);

// The id of the ui the code editor is drawn in (remembered from its last frame), for the
// rows that put a line in under its cursor.
ImGuiID editor_ui_id();

// The STUDIO tab object. A new one (the tabs are rebuilt whenever the module generation moves,
// downloads included) takes the text and status line of the one it replaces while both show
// the same document file, so unkept edits are never lost to a rebuild; the first one of a run
// takes the draft that the last run left beside the document.
class StudioScreen final : public Screen {
public:
    StudioScreen();
    ~StudioScreen() override;
    StudioScreen(const StudioScreen&) = delete;
    StudioScreen& operator=(const StudioScreen&) = delete;

    std::string title() const override { return "STUDIO"; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;
    // The window does not tear the screens down when it closes: the draft is written here.
    void closing() override;

    UserScreenTab& tab() { return tab_; }

private:
    UserScreenTab tab_;
    std::filesystem::path path_;
    studio::DraftKeeper draft_;
};

}  // namespace korvane::kvl
