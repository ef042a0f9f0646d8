korvane_bench(lan DEPS korvane_live korvane_lan)
