#pragma once

// The playback bar: plays a recorded lap back at a multiple of the pace it was driven, with
// play/pause, steps of 2 % of the lap, five speeds and a scrub bar, and writes the position
// into the screen's shared cursor so the plots follow it.
//
//   PlaybackState play;                       // kept by the screen
//   widgets::playback_bar(play, lap_seconds, cursor);

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::widgets {

struct PlaybackState {
    float position = 0.0f;  // lap position 0..1
    float speed = 1.0f;     // multiple of the driven pace
    bool playing = false;
};

struct PlaybackSpeed {
    std::string_view text;
    float value;
};
inline constexpr std::array<PlaybackSpeed, 5> playback_speeds{
    {{"0.25x", 0.25f}, {"0.5x", 0.5f}, {"1x", 1.0f}, {"2x", 2.0f}, {"4x", 4.0f}}};

inline constexpr float playback_step = 0.02f;
inline constexpr float playback_max_frame_s = 0.1f;
inline constexpr float playback_scrub_height = 14.0f;

// The lap length playback paces itself by: the lap's own when over 1 s, else 90 s.
float playback_lap_seconds(float lap_seconds);
// One frame of playing: dt capped at 0.1 s; past 1 wraps to the start (exactly 1 stays).
float playback_advance(float position, float dt, float speed, float lap_seconds);
// A step of ±0.02, wrapped into 0 (inclusive) to 1 (exclusive).
float playback_stepped(float position, float delta);
// Where a pointer at x puts the position on a bar from left, width wide: clamped to 0..1.
float playback_scrub_position(float pointer_x, float left, float width);
// The sentence at the right of the controls.
// `finished`: the lap has ended (else it is still being driven, and no lap time is claimed).
std::string playback_pace_text(float lap_seconds, bool finished = true);

// One square-cornered text button of the given width and 26 px high; true when clicked.
bool playback_button(std::string_view text, float width);
// The row of buttons, position and speeds; true when a step button moved the position.
bool playback_controls(PlaybackState& state, float lap_seconds);
void playback_bar(PlaybackState& state, float lap_seconds, std::optional<float>& cursor, bool finished = true);

}  // namespace korvane::widgets
