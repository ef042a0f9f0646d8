#pragma once

// The MODULES screen: the shelf of every module the program knows, by category, on the left;
// the chosen module's detail and actions on the right, with a panel about the user's own
// document when it names itself a module. Its lists are a copy of modules.json; an action
// changes them and saves, and the rebuild that follows makes the screen afresh.
//
//   auto screen = make_modules_screen();            // from modules.json and the last pick

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/installed.h"
#include "modules/module_records.h"
#include "screens/screen.h"

namespace korvane {

// The module last picked on the shelf, kept for the run; window thread only.
std::optional<std::string>& remembered_module_choice();

class ModulesScreen final : public Screen {
public:
    using DownloadStarter = std::function<void(const std::string& id)>;
    using LinkOpener = std::function<void(std::string_view url)>;

    // The list, the download starter and the link opener are the program's own unless given.
    ModulesScreen(Installed installed, std::string chosen, std::optional<std::span<const Module>> list = {},
                  DownloadStarter start_download = {}, LinkOpener open_link = {});

    std::string title() const override { return "MODULES"; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;
    // Shows nothing of the live state.
    std::optional<std::uint64_t> shown_reading_key(const LiveState&) const override { return 0; }

    Installed installed;  // the screen's copy of downloaded and enabled
    std::string chosen;
    std::uint8_t filter = 255;
    std::span<const Module> list;
    RequirementGraph graph;  // of the list, worked out once: the detail asks it every frame
    std::vector<std::string> missing_packs;  // kept as downloaded or on, pack file absent
    DownloadStarter start_download;
    LinkOpener open_link;
};

// As the screen list builds it: modules.json, the remembered pick or the list's first module.
std::unique_ptr<ModulesScreen> make_modules_screen();

// The module whose detail shows: the chosen one, else the list's first; null for an empty list.
const Module* shown_module(std::span<const Module> list, std::string_view chosen);

void modules_screen_ui(ModulesScreen& screen);
void module_shelf_panel(std::span<const Module> list, ModulesScreen& screen);
bool filter_tab_button(std::string_view text, bool selected);

}  // namespace korvane
