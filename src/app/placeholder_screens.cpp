#include "app/placeholder_screens.h"

#include <algorithm>
#include <utility>

#include "screens/live_frame.h"
#include "ui/text.h"
#include "widgets/tabs.h"

namespace korvane {

PlaceholderScreen::PlaceholderScreen(std::string title, std::vector<std::string> tabs)
    : title_(std::move(title)), tabs_(std::move(tabs)) {}

void PlaceholderScreen::set_tab(unsigned index) {
    if (index < tabs_.size()) {
        chosen_ = index;
    }
}

void PlaceholderScreen::ui(LiveState& live) {
    if (!tabs_.empty()) {
        chosen_ = sub_tab_bar(tabs_, chosen_);
        if (chosen_ < tabs_.size() && user_subtab(live, title_, tabs_[chosen_])) return;
    }
    ui::label("this screen comes in a later build — its panels are not drawn yet", ui::weak_style(14.0f));
}

}  // namespace korvane
