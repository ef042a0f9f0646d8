#pragma once

// User screens in the program: a tab per screen of the kept document that owns one (added,
// or standing where a program screen was), and the screen that stands in one program
// sub-tab. Both draw the document as kept on disk, under a warning panel when they replace
// something of the program's.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/document_files.h"
#include "modules/module_records.h"
#include "screens/screen.h"

namespace korvane::kvl {

// "this screen is not part of the program — it comes from "NAME" vVERSION, and MODULES is
// where to turn it off".
std::string module_banner_text(std::string_view name, std::string_view version);
void module_screen_banner(const Module& module);

std::string tab_replaced_text(std::string_view screen);
std::string subtab_replaced_text(std::string_view screen, std::string_view sub_tab);

// One user-screen tab of the window's tab bar.
class UserScreenTabScreen final : public Screen {
public:
    explicit UserScreenTabScreen(UserScreenTab tab) : tab_(std::move(tab)) {}

    std::string title() const override { return tab_.name; }
    std::optional<std::string> menu_line() const override {
        return std::string("A screen of the document kept in the STUDIO.");
    }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return tab_.stands_in_for; }
    void set_tab(unsigned) override {}
    void ui(LiveState& live) override;

    UserScreenTab& tab() { return tab_; }

private:
    UserScreenTab tab_;
};

void user_screen_ui(UserScreenTab& tab, LiveState& live);

// STUDIO first, then one tab per tab-owning screen of the kept document, in document order.
std::vector<std::unique_ptr<Screen>> user_screen_tabs();

// Draws the user screen standing in `screen_title` / `sub_tab` and answers true, or answers
// false and draws nothing (also whenever `enabled` is false). The document is read again
// once per module generation, per thread.
bool user_subtab(LiveState& live, std::string_view screen_title, std::string_view sub_tab, bool enabled);

}  // namespace korvane::kvl
