#include "ui/tone.h"

#include "ui/look.h"

namespace korvane::ui {

Rgba8 tone_colour(Tone tone) {
    switch (tone) {
        case Tone::Text: return current_theme().text;
        case Tone::Weak: return current_theme().weak_text;
        case Tone::White: return loudest_text();
        case Tone::Emphasis: return emphasis_colour();
        case Tone::Accent: return look_accent();
        case Tone::Good: return look_good();
        case Tone::Warning: return look_warning();
        case Tone::Alarm: return look_alarm();
    }
    return current_theme().text;
}

}  // namespace korvane::ui
