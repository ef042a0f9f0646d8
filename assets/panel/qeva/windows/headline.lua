-- A one-line banner with the engineer's first finding, large enough to read at speed.

local blocks = require('qeva.blocks')
local draw = require('qeva.draw')
local severity = require('qeva.severity')

local SIZE = 20

return function(panel)
  local f = panel.state == 'live' and panel.frame or nil
  if f == nil or not blocks.on(f, 'engineer') then return end
  local first = f.messages[1]
  if first == nil then return end
  local c = draw.begin(6)
  c:text(severity.word(first.severity, first.word), SIZE, severity.colour(first.severity))
  c:text(first.headline, SIZE, severity.colour(first.severity), 72)
end
