-- The four wheels in the order Korvane sends them, and a 2 x 2 grid to show them in.

local draw = require('qeva.draw')
local palette = require('qeva.palette')

local wheels = {}

wheels.CODES = { 'FL', 'FR', 'RL', 'RR' }

local COLUMN = 0.5 -- the right wheels start at half the window's width

-- One grid of four values: `text_of(i)` gives the text for wheel i (1..4).
function wheels.grid(cursor, title, text_of, colour)
  cursor:line(title, draw.SIZE.label, palette.dim)
  for row = 0, 1 do
    for side = 0, 1 do
      local i = row * 2 + side + 1
      local dx = side * cursor.width * COLUMN
      cursor:text(wheels.CODES[i], draw.SIZE.label, palette.dim, dx,
        draw.baseline(draw.SIZE.label, draw.SIZE.value))
      cursor:text(text_of(i), draw.SIZE.value, colour or palette.text, dx + 24)
    end
    cursor:space(draw.SIZE.value * 1.35)
  end
end

return wheels
