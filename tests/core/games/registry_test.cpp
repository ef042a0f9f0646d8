#include <gtest/gtest.h>

#include "games/registry.h"

namespace korvane {
namespace {

TEST(Registry, RowsAreFoundByExactId) {
    struct Case {
        std::string_view id;
        const char* display;
        bool readable;
    } cases[] = {
        {"assetto_corsa", "Assetto Corsa", true},
        {"assetto_corsa_competizione", "Assetto Corsa Competizione", true},
        {"assetto_corsa_evo", "Assetto Corsa EVO", false},
        {"iracing", "iRacing", false},
        {"rfactor2", "rFactor 2", false},
        {"le_mans_ultimate", "Le Mans Ultimate", false},
    };
    ASSERT_EQ(game_registry().size(), std::size(cases));
    for (const auto& c : cases) {
        const GameInfo* game = find_game(c.id);
        ASSERT_NE(game, nullptr) << c.id;
        EXPECT_EQ(game->display_name, c.display);
        EXPECT_EQ(game->is_planned(), !c.readable);
        EXPECT_EQ(game->capabilities.has_value(), c.readable);
        EXPECT_EQ(game->note.empty(), c.readable);
    }
    for (std::string_view unknown : {"", "Assetto_Corsa", "assetto_corsa ", "acc"}) {
        EXPECT_EQ(find_game(unknown), nullptr) << unknown;
    }
    EXPECT_EQ(find_game("assetto_corsa_competizione")->short_name, "Competizione");
}

TEST(Registry, UnknownAndPlannedGamesFallBackToAssettoCorsa) {
    EXPECT_EQ(game_or_assetto_corsa("iracing").id, "assetto_corsa");
    EXPECT_EQ(game_or_assetto_corsa("nope").id, "assetto_corsa");
    EXPECT_EQ(game_or_assetto_corsa("assetto_corsa_competizione").id, "assetto_corsa_competizione");
}

TEST(Registry, CapabilitiesPerGame) {
    const Capabilities ac = *find_game("assetto_corsa")->capabilities;
    EXPECT_FALSE(ac.brake_wear);
    EXPECT_FALSE(ac.lap_validity);
    EXPECT_TRUE(ac.tyre_edge_temps && ac.sectors && ac.setups && ac.tyre_wear && ac.track_grip && ac.wind &&
                ac.ride_height && ac.in_game_panel && ac.damage);

    Capabilities acc_expected;
    acc_expected.sectors = acc_expected.brake_wear = acc_expected.lap_validity = acc_expected.damage = true;
    EXPECT_EQ(*find_game("assetto_corsa_competizione")->capabilities, acc_expected);
}

TEST(Registry, ProcessNamesBelongToTheirGames) {
    const auto& ac = find_game("assetto_corsa")->process_names;
    ASSERT_EQ(ac.size(), 2u);
    EXPECT_EQ(ac[0], "acs.exe");
    EXPECT_EQ(ac[1], "simulator.exe");
    const auto& acc = find_game("assetto_corsa_competizione")->process_names;
    ASSERT_EQ(acc.size(), 2u);
    EXPECT_EQ(acc[0], "AC2-Win64-Shipping.exe");
    EXPECT_EQ(acc[1], "acc.exe");
}

}  // namespace
}  // namespace korvane
