-- Texts of figures as the panel shows them: fixed decimals, a unit, and an em dash
-- for a value that is missing or not a number.

local format = {}

format.DASH = '\u{2014}'

local function finite(v)
  return type(v) == 'number' and v == v and v ~= math.huge and v ~= -math.huge
end
format.finite = finite

-- `v` with `decimals` places and an optional unit after a space.
function format.number(v, decimals, unit)
  if not finite(v) then return format.DASH end
  local text = string.format('%.' .. (decimals or 0) .. 'f', v)
  if unit and unit ~= '' then text = text .. ' ' .. unit end
  return text
end

-- Like number, but a value of 0 or less counts as not known.
function format.positive(v, decimals, unit)
  if not finite(v) or v <= 0 then return format.DASH end
  return format.number(v, decimals, unit)
end

-- m:ss.sss from milliseconds; an em dash for zero or less.
function format.lap_time(ms)
  if not finite(ms) or ms <= 0 then return format.DASH end
  ms = math.floor(ms + 0.5)
  local minutes = math.floor(ms / 60000)
  local seconds = (ms % 60000) / 1000
  return string.format('%d:%06.3f', minutes, seconds)
end

-- A signed gap in seconds: +0.123 / -0.456.
function format.delta(seconds)
  if not finite(seconds) then return format.DASH end
  return string.format('%+.3f', seconds)
end

-- h:mm:ss, or m:ss under an hour, from milliseconds; an em dash for zero or less.
function format.clock(ms)
  if not finite(ms) or ms <= 0 then return format.DASH end
  local total = math.floor(ms / 1000)
  local h, m, s = math.floor(total / 3600), math.floor(total / 60) % 60, total % 60
  if h > 0 then return string.format('%d:%02d:%02d', h, m, s) end
  return string.format('%d:%02d', m, s)
end

-- Forward gears from 1, 0 neutral, below 0 reverse.
function format.gear(g)
  if not finite(g) then return format.DASH end
  if g < 0 then return 'R' end
  if g == 0 then return 'N' end
  return tostring(math.floor(g))
end

return format
