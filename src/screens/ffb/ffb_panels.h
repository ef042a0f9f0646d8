#pragma once

// The FFB screen's panel bodies, drawn from its figures.

#include <span>
#include <vector>

#include "screens/ffb/ffb_figures.h"

namespace korvane {

void steering_body(const Reading& r);
void gain_tuning_body(const Reading& r, const ClipWindow& window);
void input_body(const Reading& r);
void feel_body(const Reading& r);
// The note while no lap has finished.
void last_lap_body(const LapRecord* last);
// The force-feedback output over the thinned ring; the note while fewer than two samples are there.
void signal_history_body(std::span<const Sample> samples);

}  // namespace korvane
