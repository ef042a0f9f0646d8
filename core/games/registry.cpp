#include "games/registry.h"

#include <algorithm>
#include <vector>

#include "games/ac_reader.h"
#include "games/acc_reader.h"
#include "games/assetto_corsa/setup_files.h"
#include "platform/shared_folder.h"

namespace korvane {

namespace {

constexpr std::string_view k_ac_processes[] = {"acs.exe", "simulator.exe"};
constexpr std::string_view k_acc_processes[] = {"AC2-Win64-Shipping.exe", "acc.exe"};

std::unique_ptr<GameReader> ac_reader_in_shared_folder() {
    return games::make_ac_reader(platform::shared_memory_folder());
}

std::unique_ptr<GameReader> acc_reader_in_shared_folder() {
    return games::make_acc_reader(platform::shared_memory_folder());
}

constexpr std::string_view k_planned_note = "planned: not read yet";

const std::vector<GameInfo>& rows() {
    static const std::vector<GameInfo> table = [] {
        std::vector<GameInfo> t;
        t.push_back({"assetto_corsa", "Assetto Corsa", "Assetto Corsa", k_ac_processes,
                     &ac_reader_in_shared_folder, assetto_corsa_capabilities(),
                     &games::assetto_corsa_setup_operations(), {}});
        t.push_back({"assetto_corsa_competizione", "Assetto Corsa Competizione", "Competizione",
                     k_acc_processes, &acc_reader_in_shared_folder, competizione_capabilities(), nullptr,
                     {}});
        t.push_back({"assetto_corsa_evo", "Assetto Corsa EVO", "Assetto Corsa EVO", {}, nullptr, std::nullopt, nullptr,
                     k_planned_note});
        t.push_back({"iracing", "iRacing", "iRacing", {}, nullptr, std::nullopt, nullptr, k_planned_note});
        t.push_back({"rfactor2", "rFactor 2", "rFactor 2", {}, nullptr, std::nullopt, nullptr, k_planned_note});
        t.push_back({"le_mans_ultimate", "Le Mans Ultimate", "Le Mans Ultimate", {}, nullptr, std::nullopt,
                     nullptr, k_planned_note});
        return t;
    }();
    return table;
}

}  // namespace

Capabilities assetto_corsa_capabilities() {
    Capabilities c;
    c.tyre_edge_temps = true;
    c.sectors = true;
    c.setups = true;
    c.tyre_wear = true;
    c.track_grip = true;
    c.wind = true;
    c.ride_height = true;
    c.in_game_panel = true;
    c.damage = true;
    return c;
}

Capabilities competizione_capabilities() {
    Capabilities c;
    c.sectors = true;
    c.brake_wear = true;
    c.lap_validity = true;
    c.damage = true;
    return c;
}

std::span<const GameInfo> game_registry() { return rows(); }

const GameInfo* find_game(std::string_view id) {
    const auto& table = rows();
    auto it = std::find_if(table.begin(), table.end(), [&](const GameInfo& g) { return g.id == id; });
    return it == table.end() ? nullptr : &*it;
}

const GameInfo& game_or_assetto_corsa(std::string_view id) {
    const GameInfo* game = find_game(id);
    if (game == nullptr || game->is_planned()) {
        game = find_game(k_assetto_corsa_id);
    }
    return *game;
}

}  // namespace korvane
