korvane_bench(game_read DEPS korvane_games)
