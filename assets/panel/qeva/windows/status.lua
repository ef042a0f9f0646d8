-- The main window: whether Korvane is writing, whether a game is publishing, and which
-- blocks come through.

local blocks = require('qeva.blocks')
local draw = require('qeva.draw')
local palette = require('qeva.palette')

local STATE_COLOUR = {
  live = palette.good,
  waiting = palette.warning,
  stale = palette.warning,
  layout = palette.alarm,
}

return function(panel)
  local c = draw.begin()
  c:title('KORVANE')
  for _, line in ipairs(panel.state_detail or {}) do
    c:line(line, draw.SIZE.value, STATE_COLOUR[panel.state] or palette.dim)
  end
  local frame = panel.state == 'live' and panel.frame or nil
  if frame ~= nil then
    if frame.has_reading == 1 then
      c:row('GAME', 'publishing', palette.good)
    else
      c:row('GAME', 'no game is publishing', palette.warning)
    end
    local list = blocks.list(frame)
    c:row('BLOCKS', list ~= '' and list or 'none', list ~= '' and palette.text or palette.dim)
  end
  c:row('PANEL', panel.version, palette.dim)
end
