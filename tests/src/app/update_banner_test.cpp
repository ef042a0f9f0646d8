// The launcher's offer of a newer build, drawn in headless frames from what the check and
// the fetch leave in their slots.

#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>
#include <thread>

#include "app/launcher.h"
#include "app/update_banner.h"
#include "live/live_state.h"
#include "modules/self_update.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::DrawRecord;
using ui::testing::HeadlessUi;
using namespace std::chrono_literals;

class UpdateBanner : public ::testing::Test {
protected:
    void SetUp() override {
        // The launcher starts the real check on its first frame; take that turn first, or
        // let a check an earlier test started end before the slot is set here.
        static bool claimed_here = false;
        if (claim_update_check()) {
            claimed_here = true;
        } else if (!claimed_here) {
            for (int i = 0; i < 200 && state() == UpdateCheck::State::Pending; ++i) std::this_thread::sleep_for(10ms);
            claimed_here = true;  // the one check of the process has ended
        }
        reset();
    }
    void TearDown() override { reset(); }

    static UpdateCheck::State state() {
        std::lock_guard guard(update_check_slot().lock);
        return update_check_slot().value.state;
    }
    static void reset() {
        {
            std::lock_guard guard(update_check_slot().lock);
            update_check_slot().value = {};
        }
        {
            std::lock_guard guard(update_fetch_slot().lock);
            update_fetch_slot().value.reset();
        }
        update_fetching = false;
    }
    static void check_found(const std::string& manifest_text) {
        std::lock_guard guard(update_check_slot().lock);
        update_check_slot().value = update_check_outcome(manifest_text);
    }
    static void fetched(bool done, std::string text) {
        std::lock_guard guard(update_fetch_slot().lock);
        update_fetch_slot().value = UpdateFetchOutcome{done, std::move(text)};
    }

    void draw(int frames = 2) {
        for (int i = 0; i < frames; ++i) ui.frame([&] { launcher_area(&live, "assetto_corsa", false, choice); });
    }
    const DrawRecord* button() const {
        for (const DrawRecord* r : ui.records(DrawRecord::Kind::Fill)) {
            if (std::abs(r->rect.width() - 268.0f) < 0.01f && std::abs(r->rect.height() - 42.0f) < 0.01f) return r;
        }
        return nullptr;
    }

    HeadlessUi ui{ImVec2(1280, 1400)};
    LiveState live;
    LaunchChoice choice = LaunchChoice::Nothing;
};

const char* k_linux = R"("linux": {"url": "http://127.0.0.1:9/korvane", "sha256": "00", "size": 0})";

TEST_F(UpdateBanner, ShownOnlyForANewerBuildForThisSystem) {
    struct Case {
        std::string manifest;
        bool banner;
    };
    const Case cases[] = {
        {std::string(R"({"version": "0.4.8", )") + k_linux + "}", false},
        {std::string(R"({"version": "0.4.9", )") + k_linux + "}", true},
        {std::string(R"({"version": "0.5.0", )") + k_linux + "}", true},
        {R"({"version": "0.5.0", "windows": {"url": "u", "sha256": "s"}})", false},
        {"not a manifest", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        check_found(c.manifest);
        draw();
        EXPECT_EQ(ui.find_text("what changed in this release →") != nullptr, c.banner);
        EXPECT_EQ(button() != nullptr, c.banner);
        EXPECT_TRUE(ui.find_text("START"));
    }
    const DrawRecord* heading = ui.find_text("v0.5.0 IS OUT");
    EXPECT_FALSE(heading);
    check_found(std::string(R"({"version": "0.5.0", "notes": "  Faster laps.\n ", )") + k_linux + "}");
    draw();
    heading = ui.find_text("v0.5.0 IS OUT");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->colour, ui::builtin_highlight);
    EXPECT_NEAR(heading->size, 20.28f, 0.01f);
    const DrawRecord* notes = ui.find_text("Faster laps.");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->colour, ui::builtin_accent);
    EXPECT_TRUE(ui.find_text("UPDATE NOW — Linux"));
}

TEST_F(UpdateBanner, NotesOfWhiteSpaceAloneDrawNoLine) {
    check_found(std::string(R"({"version": "0.4.9", "notes": " \n\t ", )") + k_linux + "}");
    draw();
    const DrawRecord* heading = ui.find_text("v0.4.9 IS OUT");
    const DrawRecord* link = ui.find_text("what changed in this release →");
    ASSERT_TRUE(heading && link);
    // Only the 4 px space lies between the heading and the link.
    EXPECT_NEAR(link->rect.min.y - heading->rect.max.y, 4.0f + ImGui::GetStyle().ItemSpacing.y, 1.0f);
}

TEST_F(UpdateBanner, TheFrameIsTheEmphasisColourAtFourteenPercent) {
    check_found(std::string(R"({"version": "0.4.9", )") + k_linux + "}");
    draw();
    const ui::Rgba8 fill = update_banner_fill(ui::builtin_highlight);
    EXPECT_EQ(fill.a, 36);
    bool filled = false;
    bool outlined = false;
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Fill)) filled |= r->colour == fill;
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Stroke)) outlined |= r->colour == ui::builtin_highlight;
    EXPECT_TRUE(filled && outlined);
    const DrawRecord* b = button();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->colour, update_button_fill(ui::builtin_highlight, 0.0f));
}

TEST_F(UpdateBanner, WhileDownloadingThereIsNoButton) {
    check_found(std::string(R"({"version": "0.4.9", )") + k_linux + "}");
    update_fetching = true;
    fetched(false, "the download answered 404 Not Found");
    draw();
    const DrawRecord* downloading = ui.find_text("downloading…");
    ASSERT_TRUE(downloading);
    EXPECT_EQ(downloading->colour, ui::builtin_accent);
    EXPECT_FALSE(button());
    // The earlier outcome stays under it until the new one replaces it.
    const DrawRecord* old = ui.find_text("the download answered 404 Not Found");
    ASSERT_TRUE(old);
    EXPECT_GT(old->rect.min.y, downloading->rect.max.y);
}

TEST_F(UpdateBanner, OutcomesInTheGoodAndAlarmColours) {
    check_found(std::string(R"({"version": "0.4.9", )") + k_linux + "}");
    fetched(true, "done — restart to use it (/opt/korvane)");
    draw();
    const DrawRecord* done = ui.find_text("done — restart to use it (/opt/korvane)");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->colour, ui::builtin_good);
    EXPECT_TRUE(button());  // another press installs again
    fetched(false, "could not write x: y");
    draw();
    const DrawRecord* failed = ui.find_text("could not write x: y");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->colour, ui::builtin_alarm);
}

TEST_F(UpdateBanner, APressStartsTheFetchAndItsFailureComesBack) {
    // The build's address is a closed port on this machine: the fetch fails before any file
    // is touched.
    check_found(std::string(R"({"version": "0.4.9", )") + k_linux + "}");
    draw();
    const DrawRecord* b = button();
    ASSERT_TRUE(b);
    const ImVec2 centre((b->rect.min.x + b->rect.max.x) * 0.5f, (b->rect.min.y + b->rect.max.y) * 0.5f);
    ui.mouse(centre, true);
    draw(1);
    ui.mouse(centre, false);
    draw(1);
    EXPECT_TRUE(update_fetching.load() || ui.find_text("downloading…") || [] {
        std::lock_guard guard(update_fetch_slot().lock);
        return update_fetch_slot().value.has_value();
    }());
    for (int i = 0; i < 500 && update_fetching.load(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(update_fetching.load());
    ui.mouse_away();
    draw();
    bool shown = false;
    for (const DrawRecord* t : ui.texts()) {
        if (t->text.starts_with("could not reach the download: ")) {
            shown = true;
            EXPECT_EQ(t->colour, ui::builtin_alarm);
        }
    }
    EXPECT_TRUE(shown);
}

TEST(UpdateBannerFigures, ColoursAndTheLink) {
    EXPECT_EQ(update_heading("0.5.0"), "v0.5.0 IS OUT");
    EXPECT_EQ(update_banner_fill(ui::rgb(255, 165, 0)), (ui::Rgba8{36, 23, 0, 36}));
    EXPECT_EQ(update_button_fill(ui::rgb(255, 165, 0), 0.0f), ui::rgb(255, 165, 0));
    EXPECT_EQ(update_button_fill(ui::rgb(255, 165, 0), 1.0f), ui::rgb(255, 192, 77));
    EXPECT_EQ(changelog_link("https://korvane.app/"), "https://korvane.app/changelog/#window");
}

}  // namespace
}  // namespace korvane
