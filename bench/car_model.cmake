korvane_bench(car_model DEPS korvane_carmodel)
