// The MODULES screen and the call-out line inside the whole window: a module turned on adds
// its tab at the next frame with the same module still chosen, and the line over every
// screen carries the worst finding its settings admit, in either form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "support/wait_for_workers.h"
#include "live/live_state.h"
#include "modules/callout_settings.h"
#include "modules/installed.h"
#include "screens/modules/modules_screen.h"
#include "app/frame.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

const Box k_window{0, 0, 1280, 800};

class ModulesInTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        write_installed({});
        std::filesystem::remove(callout_path());
        remembered_module_choice().reset();
        auto built = build_screen_list(read_installed());
        app_ = testing::app_past_the_splash(std::move(built.screens));
        app_->module_tab_entries = std::move(built.module_tab_entries);
        app_->launched = true;
    }
    void TearDown() override {
        write_installed({});
        remembered_module_choice().reset();
    }
    static std::filesystem::path callout_path() {
        return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Korvane" / "config" / "callout.json";
    }
    void frame() {
        ui_.frame([&] { app_update(*app_, k_window, commands_); });
    }
    void press(std::string_view caption) {
        frame();
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), [&] { app_update(*app_, k_window, commands_); });
        ui_.mouse_away();
    }
    void show(std::string_view title) {
        for (unsigned i = 0; i < app_->screens.size(); ++i) {
            if (app_->screens[i]->title() == title) app_->current_screen = i;
        }
    }
    std::string current_title() const { return app_->screens[app_->current_screen]->title(); }

    ui::testing::HeadlessUi ui_;
    testing::NoCommands commands_;
    std::unique_ptr<App> app_;
};

TEST_F(ModulesInTheWindow, TurnOnAddsTheTabAtTheNextFrameAndKeepsTheChoice) {
    show("MODULES");
    press("Look");
    press("TURN ON");
    EXPECT_EQ(read_installed().enabled, std::vector<std::string>{"look"});
    frame();  // the counter moved: the screens are built again
    EXPECT_EQ(current_title(), "MODULES");
    auto* modules = dynamic_cast<ModulesScreen*>(app_->screens[app_->current_screen].get());
    ASSERT_NE(modules, nullptr);
    EXPECT_EQ(modules->chosen, "look");
    EXPECT_EQ(modules->filter, 255);
    ASSERT_FALSE(app_->module_tab_entries.empty());
    EXPECT_EQ(app_->module_tab_entries.back().title, "LOOK");
    EXPECT_EQ(app_->screens.back()->title(), "LOOK");
    frame();
    EXPECT_TRUE(ui_.find_text("On. Its tab, LOOK, is in the FROM MODULES ▾ menu at the end of the tab bar."));
}

Advice finding(std::string category, std::string headline, Severity severity, float score) {
    Advice a;
    a.category = std::move(category);
    a.headline = std::move(headline);
    a.action = "DO IT";
    a.severity = severity;
    a.score = score;
    return a;
}

TEST_F(ModulesInTheWindow, TheCallOutLineCarriesTheWorstAdmittedFinding) {
    write_installed({{"callout"}, {"callout"}});
    frame();
    ASSERT_TRUE(app_->callout_on);
    show("GUIDE");
    {
        std::lock_guard lock(app_->live->mutex);
        app_->live->live_advice = {finding("Tyres", "note", Severity::Info, 0.9f),
                                   finding("Fuel", "warning low", Severity::Warn, 0.2f),
                                   finding("Brakes", "warning high", Severity::Warn, 0.7f),
                                   finding("Brakes", "warning high again", Severity::Warn, 0.7f)};
    }
    struct Case {
        const char* file;
        const char* shown;
        std::vector<const char*> not_shown;
    };
    const Case cases[] = {
        // Worth by default: the later of the two equal warnings.
        {nullptr, "warning high again", {"warning high", "note"}},
        {R"({"when":"Everything"})", "warning high again", {"note"}},
        {R"({"when":"Serious"})", nullptr, {"warning high again", "warning low"}},
    };
    for (const Case& c : cases) {
        if (c.file) std::ofstream(callout_path()) << c.file;
        ++module_generation;
        frame();
        frame();
        if (c.shown) {
            EXPECT_TRUE(ui_.find_text(c.shown)) << c.shown;
        }
        for (const char* t : c.not_shown) EXPECT_FALSE(ui_.find_text(t)) << t;
    }

    {
        std::lock_guard lock(app_->live->mutex);
        app_->live->live_advice.push_back(finding("Strategy", "FUEL LOW: 1 laps", Severity::Crit, 0.1f));
    }
    write_callout_settings({CalloutWhen::Serious, CalloutMuch::Line});
    frame();
    frame();
    EXPECT_TRUE(ui_.find_text("Strategy"));
    EXPECT_TRUE(ui_.find_text("FUEL LOW: 1 laps"));
    EXPECT_FALSE(ui_.find_text("▲"));
    // The whole finding on a tall page; on this short one it is its one line.
    write_callout_settings({CalloutWhen::Serious, CalloutMuch::Whole});
    frame();
    frame();
    EXPECT_TRUE(ui_.find_text("Strategy"));
    EXPECT_TRUE(ui_.find_text("FUEL LOW: 1 laps"));
    EXPECT_FALSE(ui_.find_text("▲"));
    {
        ui::testing::HeadlessUi tall(ImVec2(1920, 1080));
        for (int i = 0; i < 2; ++i) tall.frame([&] { app_update(*app_, Box{0, 0, 1920, 1080}, commands_); });
        EXPECT_TRUE(tall.find_text("FUEL LOW: 1 laps"));
        EXPECT_TRUE(tall.find_text("▲"));
    }

    // The DASHBOARD shows the top finding in its own band: the line would only repeat it.
    {
        std::lock_guard lock(app_->live->mutex);
        app_->live->newest = Reading{};
    }
    show("DASHBOARD");
    frame();
    frame();
    int shown = 0;
    for (const ui::DrawRecord* t : ui_.texts()) shown += t->text == "FUEL LOW: 1 laps";
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ui_.find_text("Strategy"));
}

TEST_F(ModulesInTheWindow, TheStudiosKeepRowStaysInViewOnASmallWindow) {
    write_installed({{"kvl"}, {"kvl"}});
    frame();
    show("STUDIO");
    ASSERT_EQ(current_title(), "STUDIO");
    const Box small{0, 0, 1280, 720};
    ui::testing::HeadlessUi ui(ImVec2(1280, 720));
    for (int i = 0; i < 3; ++i) ui.frame([&] { app_update(*app_, small, commands_); });
    for (const char* caption : {"KEEP IT", "BACK"}) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption << ": not in sight";  // only what is visible is published
        EXPECT_LE(at->max.y, small.y1 - status_strip_height()) << caption;
        EXPECT_GT(at->max.y - at->min.y, 15.0f) << caption << ": cut";
    }
}

}  // namespace
}  // namespace korvane
