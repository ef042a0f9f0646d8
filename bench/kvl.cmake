korvane_bench(kvl DEPS korvane_kvl)
