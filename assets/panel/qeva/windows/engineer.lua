-- ENGINEER: the engineer's live findings, worst first as Korvane orders them, each with
-- its severity word.

local draw = require('qeva.draw')
local palette = require('qeva.palette')
local severity = require('qeva.severity')

local WORD_COLUMN = 46

return function(panel)
  local c, f = draw.open_block(panel, 'ENGINEER', 'engineer', false)
  if c == nil then return end
  if #f.messages == 0 then
    return c:line('nothing to report', draw.SIZE.label, palette.dim)
  end
  for _, message in ipairs(f.messages) do
    c:text(severity.word(message.severity, message.word), draw.SIZE.label,
      severity.colour(message.severity), 0, draw.baseline(draw.SIZE.label, draw.SIZE.value))
    c:text(message.headline, draw.SIZE.value, palette.text, WORD_COLUMN)
    c:space(draw.SIZE.value * 1.35)
  end
  local more = (f.advice_count or 0) - #f.messages
  if more > 0 then
    c:line(string.format('and %d more in Korvane', more), draw.SIZE.label, palette.dim)
  end
end
