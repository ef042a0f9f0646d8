#include "screens/look_colours.h"

#include "ui/look.h"
#include "ui/motion.h"

namespace korvane {
namespace {

ui::Rgba8 to_ui(kvl::Colour c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

LookColours current_look_colours() {
    const ui::ActiveLook& look = ui::active_look();
    return look.present ? static_cast<const LookColours&>(look) : LookColours{};
}

kvl::Breath current_breath() {
    const ui::MotionState& m = ui::motion_state();
    return {m.on, m.breath, m.strength, m.clock};
}

ui::Rgba8 band_colour(float value, kvl::BandWindow window, float tolerance) {
    return to_ui(kvl::band_colour(value, window, tolerance, current_look_colours(), current_breath()));
}

ui::Rgba8 steady_band_colour(float value, kvl::BandWindow window, float tolerance) {
    return to_ui(kvl::band_colour(value, window, tolerance, current_look_colours(), kvl::Breath{}));
}

ui::Rgba8 colour_word(kvl::ColourWord word) { return to_ui(kvl::colour_word(word, current_look_colours())); }

}  // namespace korvane
