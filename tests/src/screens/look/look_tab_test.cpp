// The LOOK tab in headless frames over a scratch data folder: a palette card or an editor
// row pressed as the pointer would, look.json written in the frame of the click and the
// window's look applied at its end; a look carried as one line and back; codes refused.

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>

#include "look/palettes.h"
#include "look/share_code.h"
#include "screens/look/look_screen.h"
#include "support/drawn_buttons.h"
#include "support/scratch_data_folder.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using testing::drawn_primary;

class LookTabFrames : public testing::ScratchDataFolder {
protected:
    void SetUp() override {
        ScratchDataFolder::SetUp();
        widgets::ShareState& s = look_share_state();
        s.paste.clear();
        s.status.clear();
        s.status_good = false;
        s.replacement.reset();
        look_before_paste().reset();
    }
    // Long enough for a hover to fade.
    void draw() { ui_.frame([&] { look_screen_ui(tab_); }, 0.5f); }
    void press(std::string_view caption) {
        draw();
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << caption;
        ui_.click(at->centre(), [&] { look_screen_ui(tab_); });
        ui_.mouse_away();
    }
    std::optional<Chosen> saved() const {
        std::ifstream in(data() / "look.json");
        if (!in) return std::nullopt;
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        auto read = read_look_settings(text);
        return read ? std::optional<Chosen>(*read) : std::nullopt;
    }
    // The widest outline drawn inside a card's box in the last frame.
    float card_outline(std::string_view palette) const {
        const auto at = ui::find_control(palette);
        float width = 0.0f;
        for (const ui::DrawRecord* r : ui_.records(ui::DrawRecord::Kind::Stroke)) {
            if (r->rect.min.x == at->min.x && r->rect.min.y == at->min.y) width = std::max(width, r->width);
        }
        return width;
    }

    ui::testing::HeadlessUi ui_{ImVec2(1280.0f, 1000.0f)};
    LookTab tab_;
};

const Palette& palette_named(std::string_view name) {
    static const std::vector<Palette> palettes = builtin_palettes();
    return *find_palette(palettes, name);
}

TEST_F(LookTabFrames, APaletteCardIsSavedInItsFrameAndDrawnFromTheNext) {
    draw();
    EXPECT_FLOAT_EQ(card_outline("Terminal"), 2.0f);
    EXPECT_FLOAT_EQ(card_outline("Amber"), 1.0f);

    press("Amber");
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->palette, "Amber");
    EXPECT_FALSE(tab_.changed);
    const std::uint32_t amber_bg = palette_named("Amber").colours[k_slot_background];
    EXPECT_EQ(ui::active_look().background, amber_bg);
    const ImVec4 bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    EXPECT_NEAR(bg.x, static_cast<float>((amber_bg >> 16) & 0xFF) / 255.0f, 1e-3f);

    draw();
    EXPECT_FLOAT_EQ(card_outline("Amber"), 2.0f);
    EXPECT_FLOAT_EQ(card_outline("Terminal"), 1.0f);
    // The preview follows the active look.
    const ui::DrawRecord* good = ui_.find_text("27.4 psi");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->colour, ui::from_hex(ui::active_look().good));
}

TEST_F(LookTabFrames, APaletteNameMatchesWithoutCaseAndIsWrittenAsSpelled) {
    tab_.settings.palette = "amber";
    draw();
    EXPECT_FLOAT_EQ(card_outline("Amber"), 2.0f);
    press("Amber");
    EXPECT_EQ(saved()->palette, "Amber");
    // The chosen card again: written again all the same.
    std::filesystem::remove(data() / "look.json");
    press("Amber");
    EXPECT_TRUE(saved());
}

TEST_F(LookTabFrames, EditorRowsChangeOneFieldAndKeepTheRest) {
    tab_.settings.backdrop = false;
    press("NORMAL");  // TEXT SIZE's current value
    EXPECT_FALSE(saved());

    press("LARGE");
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->scale, LookScale::Large);
    EXPECT_FALSE(saved()->backdrop);
    draw();
    EXPECT_NE(ui_.find_text("For a 4K panel, or a screen across the room."), nullptr);
    EXPECT_EQ(drawn_primary(ui_, "LARGE"), true);

    EXPECT_EQ(drawn_primary(ui_, "PROSE PROPORTIONAL"), false);
    press("PROSE PROPORTIONAL");
    EXPECT_TRUE(saved()->mixed_face);
    press("PROSE PROPORTIONAL");
    EXPECT_FALSE(saved()->mixed_face);
}

TEST(LookRows, EachLabelStoresTheValueAtItsPlace) {
    const auto find = [](std::string_view heading) -> const LookRow& {
        for (const auto* rows : {&size_and_space_rows(), &colour_and_edges_rows()}) {
            for (const LookRow& r : *rows) {
                if (r.heading == heading) return r;
            }
        }
        throw std::runtime_error("no row");
    };
    struct Case {
        std::string_view heading;
        std::size_t choice;
        std::function<bool(const Chosen&)> stored;
    };
    const Case cases[] = {
        {"BEHIND THE SCREENS", 1, [](const Chosen& c) { return c.behind == LookBehind::Paper; }},
        {"BARS", 1, [](const Chosen& c) { return c.bars == LookBars::Marked; }},
        {"PANEL HEADINGS", 0, [](const Chosen& c) { return c.headings == LookHeadings::Loud; }},
        {"PANEL HEADINGS", 1, [](const Chosen& c) { return c.headings == LookHeadings::Plain; }},
        {"VERDICT COLOURS", 2, [](const Chosen& c) { return c.loudness == LookLoudness::Loud; }},
        {"AND TWO SWITCHES", 1, [](const Chosen& c) { return c.one_colour; }},
    };
    for (const Case& c : cases) {
        Chosen chosen;
        chosen.headings = LookHeadings::Plain;
        apply_edit(find(c.heading), {c.choice}, chosen);
        EXPECT_TRUE(c.stored(chosen)) << c.heading << " " << c.choice;
    }
    // Rows with one line say it whatever the value.
    for (std::string_view heading : {"HOW FAR PANELS LIFT", "BARS", "BEHIND THE SCREENS", "AND TWO SWITCHES"}) {
        Chosen a;
        Chosen b;
        b.ground = LookGround::Raised;
        b.bars = LookBars::Marked;
        b.behind = LookBehind::Nothing;
        b.one_colour = true;
        EXPECT_EQ(row_explanation(find(heading), a), row_explanation(find(heading), b)) << heading;
    }
    EXPECT_EQ(size_and_space_rows().size(), 7u);
    EXPECT_EQ(colour_and_edges_rows().size(), 6u);
}

TEST_F(LookTabFrames, ALookTravelsAsOneLine) {
    tab_.settings.palette = "Ice";
    tab_.settings.scale = LookScale::Large;
    tab_.settings.one_colour = true;
    const Chosen mine = tab_.settings;
    press("COPY MINE");
    const std::string code = ImGui::GetClipboardText();
    EXPECT_EQ(decode_share_code("look", code), look_settings_compact(mine));
    EXPECT_NE(ui_.find_text("Copied. Paste it to whoever wants your look — it is one line."), nullptr);

    tab_ = LookTab{};
    look_share_state().paste = code;
    press("USE IT");
    EXPECT_EQ(tab_.settings, mine);
    EXPECT_EQ(saved(), mine);
    EXPECT_TRUE(look_share_state().paste.empty());
    draw();
    const ui::DrawRecord* status = ui_.find_text("Taken. That is their look now — BACK is one press away.");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->colour, ui::look_good());
}

// BACK after a paste puts look.json back exactly as it was, or takes it away when there was none.
TEST_F(LookTabFrames, BackRestoresTheLookAPasteReplacedByteForByte) {
    Chosen theirs;
    theirs.palette = "Paper";
    theirs.corners = LookCorners::Soft;
    const std::string code = encode_share_code("look", look_settings_compact(theirs));
    const std::optional<std::string> befores[] = {
        std::string("[ \"Amber\", \"Large\",\n\"Tight\" ]"),  // a form this program never writes itself
        std::nullopt,
    };
    for (const auto& before : befores) {
        std::filesystem::remove(data() / "look.json");
        if (before) testing::write_file(data() / "look.json", *before);
        tab_ = LookTab{};
        tab_.settings = load_look_settings();
        const Chosen mine = tab_.settings;
        look_before_paste().reset();
        draw();
        EXPECT_FALSE(ui::find_control("BACK"));

        look_share_state().paste = code;
        press("USE IT");
        EXPECT_EQ(saved(), theirs);
        press("BACK");
        if (before) {
            EXPECT_EQ(testing::read_file(data() / "look.json"), *before);
        } else {
            EXPECT_FALSE(std::filesystem::exists(data() / "look.json"));
        }
        EXPECT_EQ(tab_.settings, mine);
        EXPECT_EQ(ui::look_background(), ui::from_hex(palette_named(mine.palette).colours[k_slot_background]));
        draw();
        EXPECT_NE(ui_.find_text("Back to the look you had before the paste."), nullptr);
        EXPECT_FALSE(ui::find_control("BACK"));  // one step
    }
}

TEST_F(LookTabFrames, CodesThatAreNoLookAreRefusedAndNothingIsSaved) {
    struct Case {
        std::string paste;
        std::string status;
    };
    const Case cases[] = {
        {encode_share_code("look", R"({"palette":"Amber"})"), "that is not a look: "},
        {encode_share_code("screen", "screen MINE"), "that is a `screen`, and this is where a `look` goes"},
        {"KVL1.look.00000000.!!", ""},
    };
    for (const Case& c : cases) {
        look_share_state().paste = c.paste;
        press("USE IT");
        draw();
        const widgets::ShareState& s = look_share_state();
        EXPECT_FALSE(s.status_good) << c.paste;
        EXPECT_TRUE(s.status.starts_with(c.status)) << s.status;
        EXPECT_FALSE(s.status.empty());
        const ui::DrawRecord* line = ui_.find_text(s.status);
        ASSERT_NE(line, nullptr) << s.status;
        EXPECT_EQ(line->colour, ui::look_alarm());
        EXPECT_EQ(s.paste, c.paste);
        EXPECT_EQ(tab_.settings, Chosen{});
        EXPECT_FALSE(saved());
    }
    look_share_state().paste = "   ";
    look_share_state().status.clear();
    press("USE IT");
    EXPECT_TRUE(look_share_state().status.empty());
}

TEST_F(LookTabFrames, WithOneColourTheThrottleBarTakesTheAccent) {
    const auto highlight_fills = [&] {
        std::size_t n = 0;
        for (const ui::DrawRecord* r : ui_.records(ui::DrawRecord::Kind::Fill)) {
            if (r->colour == ui::look_highlight()) ++n;
        }
        return n;
    };
    // The Terminal card's own swatch keeps its highlight; the bar is the one that goes.
    draw();
    const std::size_t before = highlight_fills();
    press("ONE COLOUR");
    draw();
    EXPECT_TRUE(ui::active_look().one_colour);
    EXPECT_EQ(highlight_fills(), before - 1);
}

TEST(LookRows, ButtonsWrapBesideAHeadingColumnThatKeepsItsWidth) {
    ui::testing::HeadlessUi ui(ImVec2(420.0f, 300.0f));
    const LookRow& text_size = size_and_space_rows().front();
    ui.frame([&] { look_choice_row(text_size, Chosen{}); });
    const auto compact = ui::find_control("COMPACT");
    const auto large = ui::find_control("LARGE");
    const auto huge = ui::find_control("HUGE");
    const ui::DrawRecord* heading = ui.find_text("TEXT SIZE");
    ASSERT_TRUE(compact && large && huge && heading);
    EXPECT_FLOAT_EQ(compact->min.x, heading->rect.min.x + 132.0f);
    EXPECT_FLOAT_EQ(compact->min.y, large->min.y);
    EXPECT_GT(huge->min.y, compact->max.y);  // on a line of its own
    EXPECT_FLOAT_EQ(huge->min.x, compact->min.x);
    const ui::DrawRecord* note = ui.find_text("What the layouts were drawn at.");
    ASSERT_NE(note, nullptr);
    EXPECT_GT(note->rect.min.y, huge->max.y);
}

TEST(LookCards, TheDescriptionIsTheTextAtThreeQuarters) {
    // 220 × 0.75 = 165, then at 191/255 opacity (premultiplied).
    const ui::Rgba8 c = palette_description_colour(0xdcdce6);
    EXPECT_EQ(c.a, 191);
    EXPECT_EQ(c, ui::faded(ui::rgb(165, 165, 173), 191.0f / 255.0f));
}

}  // namespace
}  // namespace korvane
