korvane_bench(look_style DEPS korvane_ui)
