#pragma once

// The band colour and the colour words with the look and motion in force, in the kit's
// colour form. The rules themselves are kvl/colour_words.h; this only reads the window
// side's state for them.
//
//   ui::Rgba8 c = band_colour(core_c, {75.0f, 95.0f}, 8.0f);
//   ui::Rgba8 w = colour_word(kvl::ColourWord::Warning);

#include "kvl/colour_words.h"
#include "ui/colour.h"

namespace korvane {

// The active look's colours, or the built-in ones while no look is present.
LookColours current_look_colours();
// The motion settings with the frame clock (ImGui's time, seconds).
kvl::Breath current_breath();

ui::Rgba8 band_colour(float value, kvl::BandWindow window, float tolerance);
// The same without the alarm's pulse, for screens on which nothing pulses.
ui::Rgba8 steady_band_colour(float value, kvl::BandWindow window, float tolerance);
ui::Rgba8 colour_word(kvl::ColourWord word);

}  // namespace korvane
