#include "live/sources.h"

#include <gtest/gtest.h>

#include "live_fixtures.h"

namespace korvane {
namespace {

// A game that is not running until `running` is set, then reads what it is handed.
struct FakeGame final : GameReader {
    bool running = false;
    bool connected = false;
    int attempts = 0;
    std::optional<GameRead> next;

    std::expected<void, std::string> connect() override {
        ++attempts;
        if (!running) return std::unexpected(std::string("the game's pages are not there"));
        connected = true;
        return {};
    }
    bool is_connected() const override { return connected; }
    std::expected<std::optional<GameRead>, std::string> read() override {
        if (!connected) return std::unexpected(std::string("not connected"));
        return next;
    }
};

TEST(GameReadingSource, ConnectingIsTriedAtMostOnceASecond) {
    auto owned = std::make_unique<FakeGame>();
    FakeGame& game = *owned;
    FakeClock clock;
    GameReadingSource source(std::move(owned), clock);
    for (int i = 0; i < 62; ++i) {
        EXPECT_FALSE(source.poll().has_value());
        clock.advance_ms(16);
    }
    EXPECT_EQ(game.attempts, 1);  // 0.98 s
    clock.advance_ms(20);
    source.poll();
    EXPECT_EQ(game.attempts, 2);
    ASSERT_TRUE(source.problem().has_value());

    game.running = true;
    game.next = GameRead{testing::reading_at(0.3f, 2), 10, 10, true};
    clock.advance_ms(1000);
    auto reading = source.poll();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->session.completed_laps, 2);
    EXPECT_FALSE(source.problem().has_value());
}

TEST(GameReadingSource, NothingNewOrASessionThatIsOffGivesNoReading) {
    auto owned = std::make_unique<FakeGame>();
    FakeGame& game = *owned;
    game.running = true;
    FakeClock clock;
    GameReadingSource source(std::move(owned), clock);
    Reading r = testing::reading_at(0.5f, 1);
    game.next = GameRead{r, 5, 5, false};
    EXPECT_FALSE(source.poll().has_value());  // the pages did not move
    EXPECT_FALSE(source.take_menu_reading().has_value());
    r.session.status = SessionStatus::Off;
    game.next = GameRead{r, 6, 6, true};
    EXPECT_FALSE(source.poll().has_value());
    // The menus are kept for the LAN sender, once.
    EXPECT_TRUE(source.take_menu_reading().has_value());
    EXPECT_FALSE(source.take_menu_reading().has_value());
    r.session.status = SessionStatus::Paused;
    game.next = GameRead{r, 7, 7, true};
    EXPECT_TRUE(source.poll().has_value());
    game.next.reset();  // a torn copy skipped by the reader
    EXPECT_FALSE(source.poll().has_value());
}

}  // namespace
}  // namespace korvane
