#pragma once

// Screens whose own drawing is not built yet: each keeps its title, its
// sub-tabs and the chosen tab, and draws one line saying it comes later. Each
// screen's own code replaces its entry in build_builtin_screens.

#include <string>
#include <vector>

#include "screens/screen.h"

namespace korvane {

class PlaceholderScreen : public Screen {
public:
    PlaceholderScreen(std::string title, std::vector<std::string> tabs);

    std::string title() const override { return title_; }
    std::vector<std::string> tabs() const override { return tabs_; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;

    unsigned chosen_tab() const { return chosen_; }

protected:
    std::string title_;
    std::vector<std::string> tabs_;
    unsigned chosen_ = 0;
};

}  // namespace korvane
