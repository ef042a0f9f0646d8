-- A small top-down layout over the in-game UI: each window keeps a cursor, puts its
-- lines under one another, and draws bars as filled rectangles.

local blocks = require('qeva.blocks')
local palette = require('qeva.palette')

local draw = {}

draw.SIZE = { title = 12, label = 11, value = 15, big = 30 }

local LINE = 1.35      -- line height over text size
local LABEL_COLUMN = 96 -- where the value of a labelled row starts

local Cursor = {}
Cursor.__index = Cursor

function draw.begin(padding)
  padding = padding or 8
  local size = ui.windowSize()
  return setmetatable({
    x = padding,
    y = padding,
    width = math.max(40, size.x - 2 * padding),
  }, Cursor)
end

function Cursor:space(points)
  self.y = self.y + points
end

function Cursor:text(text, size, colour, dx, dy)
  size = size or draw.SIZE.value
  ui.setCursor(vec2(self.x + (dx or 0), self.y + (dy or 0)))
  ui.dwriteText(text, size, colour or palette.text)
end

function Cursor:line(text, size, colour)
  size = size or draw.SIZE.value
  self:text(text, size, colour)
  self.y = self.y + size * LINE
end

function Cursor:title(text)
  self:line(text, draw.SIZE.title, palette.accent)
  self:space(2)
end

-- Moves smaller text down so that it sits on the line of larger text beside it.
function draw.baseline(small, large)
  return (large - small) * 0.75
end

-- A label in the dim colour, its value beside it.
function Cursor:row(label, value, colour)
  self:text(label, draw.SIZE.label, palette.dim, 0, draw.baseline(draw.SIZE.label, draw.SIZE.value))
  self:text(value, draw.SIZE.value, colour or palette.text, LABEL_COLUMN)
  self.y = self.y + draw.SIZE.value * LINE
end

-- A horizontal bar filled to `fraction` (clamped to 0..1).
function Cursor:bar(fraction, colour, height)
  height = height or 6
  if fraction ~= fraction then fraction = 0 end
  fraction = math.max(0, math.min(1, fraction or 0))
  local left, top = self.x, self.y
  ui.drawRectFilled(vec2(left, top), vec2(left + self.width, top + height), palette.track, 2)
  if fraction > 0 then
    ui.drawRectFilled(vec2(left, top), vec2(left + self.width * fraction, top + height),
      colour or palette.accent, 2)
  end
  self.y = self.y + height + 4
end

-- A labelled bar: the label and value on one line, the bar under it.
function Cursor:meter(label, value, fraction, colour)
  self:row(label, value, colour)
  self:bar(fraction, colour)
end

-- The line a window shows when Korvane left its block out.
function Cursor:switched_off(title)
  self:title(title)
  self:line('switched off in Korvane', draw.SIZE.label, palette.dim)
end

-- The frame a window may draw from, or nil after writing the panel's state line in
-- its place (waiting for Korvane, stopped, another layout).
function draw.live_frame(cursor, panel, title)
  if panel.state == 'live' and panel.frame ~= nil then return panel.frame end
  cursor:title(title)
  cursor:line(panel.state_text or '', draw.SIZE.label, palette.dim)
  return nil
end

-- What every block window starts with: a cursor under the block's title and the frame
-- to draw from; nothing after a line saying why there is nothing to show (no frame, the
-- block switched off, or, when the block needs one, no game publishing).
function draw.open_block(panel, title, block, needs_game)
  local c = draw.begin()
  local f = draw.live_frame(c, panel, title)
  if f == nil then return nil end
  if not blocks.on(f, block) then
    c:switched_off(title)
    return nil
  end
  c:title(title)
  if needs_game and f.has_reading ~= 1 then
    c:line('no game is publishing', draw.SIZE.label, palette.dim)
    return nil
  end
  return c, f
end

return draw
