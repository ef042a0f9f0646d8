#pragma once

// Figures drawn in the steps the screen can show. A figure that moves by less than a pixel
// moves nothing the eye can see, but its vertices move all the same, and the window then draws
// again every tile they touch; put on pixel steps, it gives the same draw data until it moves a
// pixel. The current ImGui frame's framebuffer scale is read.

namespace korvane::widgets {

// x put on the nearest edge between framebuffer pixels. A fill, which is not smoothed at its
// edges, lights the same pixels ending there as ending anywhere within half a pixel of it.
float on_pixel_edge(float x);

// A turn in radians, in steps that move a point `reach` px from the centre of the turn by half a
// pixel; the turn as given when the reach is under half a pixel or not a number.
float turn_in_pixel_steps(float radians, float reach);

}  // namespace korvane::widgets
