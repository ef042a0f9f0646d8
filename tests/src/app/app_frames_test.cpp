#include <gtest/gtest.h>

#include <imgui.h>

#include "app/app.h"
#include "app_fixture.h"
#include "support/wait_for_workers.h"
#include "app/frame.h"
#include "app/placeholder_screens.h"
#include "screens/guide/guide_screen.h"
#include "live/live_state.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "ui/text.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

using testing::NoCommands;

class ModuleScreenStub : public Screen {
public:
    explicit ModuleScreenStub(std::string t) : title_(std::move(t)) {}
    std::string title() const override { return title_; }
    std::vector<std::string> tabs() const override { return {}; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    void set_tab(unsigned) override {}
    void ui(LiveState&) override { ui::label("module body", ui::normal_style(14.0f)); }

private:
    std::string title_;
};

// An application as create_app leaves it, without a window, a source thread or files.
std::unique_ptr<App> test_app(bool with_module = false) {
    std::vector<ModuleTab> mods;
    if (with_module) {
        korvane::Module circuit;
        circuit.id = "circuit";
        circuit.name = "Circuit";
        circuit.summary = "the circuit";
        mods.push_back({std::move(circuit), std::make_unique<ModuleScreenStub>("CIRCUIT")});
    }
    auto built = merge_module_screens(build_builtin_screens(), std::move(mods));
    auto app = testing::app_past_the_splash(std::move(built.screens));
    app->module_tab_entries = std::move(built.module_tab_entries);
    return app;
}

const Box k_window{0, 0, 1280, 800};

void frame(HeadlessUi& ui, App& app, float dt = 1.0f / 60.0f) {
    NoCommands commands;
    ui.frame([&] { app_update(app, k_window, commands); }, dt);
}

TEST(AppFrames, BeforeStartOnlyTheTitleBarAndTheLauncher) {
    HeadlessUi ui;
    auto app = test_app();
    frame(ui, *app);
    EXPECT_TRUE(ui.find_text("launcher"));
    EXPECT_FALSE(ui.find_text("TELEMETRY"));
    EXPECT_FALSE(ui.find_text("WAITING"));  // no status strip (the launcher's footer names the core too)

    app->launched = true;
    frame(ui, *app);
    EXPECT_TRUE(ui.find_text("TELEMETRY"));
    EXPECT_TRUE(ui.find_text("core 0.4.8"));
    EXPECT_TRUE(ui.find_text("Assetto Corsa"));
    EXPECT_FALSE(ui.find_text("launcher"));
    EXPECT_FALSE(ui.find_text("FROM MODULES ▾"));  // no module screens, no menu
}

TEST(AppFrames, FramedDrawsTheBrandInTheTopBarInstead) {
    HeadlessUi ui;
    auto app = test_app();
    app->framed = true;
    app->launched = true;
    frame(ui, *app);
    const auto* brand = ui.find_text("KORVANE");
    ASSERT_TRUE(brand);
    EXPECT_EQ(brand->size, 14.0f);  // the top bar's brand, not the title bar's 11 px one
    EXPECT_FALSE(ui.find_text("DASHBOARD") == nullptr);
}

TEST(AppFrames, StatusStripInDemoAndLive) {
    HeadlessUi ui;
    auto app = test_app();
    app->launched = true;
    app->demo = true;
    {
        std::lock_guard lock(app->live->mutex);
        app->live->quiet_for = std::chrono::milliseconds(12700);
    }
    frame(ui, *app);
    EXPECT_TRUE(ui.find_text("DEMO — MADE-UP DATA"));
    EXPECT_FALSE(ui.find_text("WAITING"));
    EXPECT_FALSE(ui.find_text("· the game has published nothing new for 13 s"));

    app->demo = false;
    frame(ui, *app);
    ASSERT_TRUE(ui.find_text("WAITING"));
    EXPECT_EQ(ui.find_text("WAITING")->colour, ui::current_theme().weak_text);
    EXPECT_TRUE(ui.find_text("· the game has published nothing new for 13 s"));

    {
        std::lock_guard lock(app->live->mutex);
        app->live->newest = Reading{};
    }
    frame(ui, *app, 0.09f);
    frame(ui, *app, 0.001f);
    ASSERT_TRUE(ui.find_text("LIVE"));
    const ui::Rgba8 fading = ui.find_text("LIVE")->colour;
    EXPECT_NE(fading, ui::builtin_good);
    frame(ui, *app, 0.2f);
    EXPECT_EQ(ui.find_text("LIVE")->colour, ui::builtin_good);
}

TEST(AppFrames, HandbookRequestShowsTheWatchingChapter) {
    HeadlessUi ui;
    auto app = test_app();
    app->launched = true;
    app->sharing.open = true;
    app->sharing.guide_requested = true;
    frame(ui, *app);
    EXPECT_FALSE(app->sharing.open);
    EXPECT_FALSE(app->sharing.guide_requested);
    ASSERT_EQ(app->screens[app->current_screen]->title(), "GUIDE");
    auto* guide = dynamic_cast<GuideScreen*>(app->screens[app->current_screen].get());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->chapter(), 16u);  // "Watching a friend drive"
}

TEST(AppFrames, ModuleChangeRebuildsAndKeepsTheScreenByTitle) {
    HeadlessUi ui;
    auto app = test_app();
    app->launched = true;
    app->current_screen = 3;
    app->screens[3]->set_tab(5);
    const Screen* before = app->screens[3].get();
    frame(ui, *app);
    ++module_generation;
    frame(ui, *app);
    EXPECT_EQ(app->current_screen, 3u);
    EXPECT_EQ(app->screens[3]->title(), "ANALYSIS");
    EXPECT_NE(app->screens[3].get(), before);  // new objects, with their starting state
    if (auto* analysis = dynamic_cast<PlaceholderScreen*>(app->screens[3].get())) {
        EXPECT_EQ(analysis->chosen_tab(), 0u);
    }
    EXPECT_EQ(app->module_generation_seen, module_generation.load());

    // The module screen that was shown is gone after the rebuild: MODULES is shown.
    auto with_module = test_app(true);
    with_module->launched = true;
    with_module->current_screen = 11;
    ++module_generation;
    frame(ui, *with_module);
    EXPECT_EQ(with_module->screens[with_module->current_screen]->title(), "MODULES");
}

TEST(AppFrames, ModuleScreenMenuAndAScreenPastTheEnd) {
    HeadlessUi ui;
    auto app = test_app(true);
    app->launched = true;
    frame(ui, *app);
    EXPECT_TRUE(ui.find_text("FROM MODULES ▾"));
    app->current_screen = 11;
    frame(ui, *app);
    EXPECT_TRUE(ui.find_text("CIRCUIT ▾"));
    EXPECT_TRUE(ui.find_text("·"));
    EXPECT_TRUE(ui.find_text("CIRCUIT"));  // the title bar names it
    EXPECT_TRUE(ui.find_text("module body"));
    app->current_screen = 40;
    frame(ui, *app);
    EXPECT_FALSE(ui.find_text("·"));  // the title bar names no screen
    EXPECT_TRUE(ui.find_text("KORVANE"));
}

TEST(AppFrames, TitleTextsAndClock) {
    auto app = test_app();
    EXPECT_EQ(title_bar_text(*app), "launcher");
    app->launched = true;
    app->current_screen = 7;
    EXPECT_EQ(title_bar_text(*app), "RECORDS");
    app->current_screen = 99;
    EXPECT_EQ(title_bar_text(*app), "");
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(seconds_since(t0, t0 - std::chrono::seconds(1)), 0.0f);
    EXPECT_NEAR(seconds_since(t0, t0 + std::chrono::milliseconds(2500)), 2.5f, 1e-6f);
    const auto clear = app_clear_color(*app);
    EXPECT_FLOAT_EQ(clear[0], 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(clear[2], 15.0f / 255.0f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
}

}  // namespace
}  // namespace korvane
