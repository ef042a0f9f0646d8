-- How a finding's severity reads in the panel: 0 INFO, 1 WARN, 2 CRIT.

local palette = require('qeva.palette')

local severity = {}

local WORDS = { [0] = 'INFO ', [1] = 'WARN ', [2] = 'CRIT ' }

-- The word Korvane wrote, or the panel's own when the slot carried none.
function severity.word(level, written)
  if written and written ~= '' then return written end
  return WORDS[level] or WORDS[0]
end

function severity.colour(level)
  if level == 2 then return palette.alarm end
  if level == 1 then return palette.warning end
  return palette.accent
end

return severity
