korvane_bench(source_thread DEPS korvane_live)
