korvane_bench(plot_frame DEPS korvane_widgets)
