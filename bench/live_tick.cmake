korvane_bench(live_tick DEPS korvane_live)
