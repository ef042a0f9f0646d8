-- TIMING: the lap being driven, the last and the best lap, the gap and the sector.

local draw = require('qeva.draw')
local format = require('qeva.format')
local palette = require('qeva.palette')

return function(panel)
  local c, f = draw.open_block(panel, 'TIMING', 'timing', true)
  if c == nil then return end
  c:row('CURRENT', format.lap_time(f.current_lap_ms), f.lap_is_valid == 1 and palette.text or palette.alarm)
  c:row('LAST', format.lap_time(f.last_lap_ms))
  c:row('BEST', format.lap_time(f.best_lap_ms), palette.highlight)
  local gap = f.delta_s
  local gap_colour = palette.text
  if format.finite(gap) and gap < 0 then gap_colour = palette.good end
  if format.finite(gap) and gap > 0 then gap_colour = palette.alarm end
  c:row('DELTA', format.delta(gap), gap_colour)
  if (f.sector_count or 0) > 0 then
    c:row('SECTOR', string.format('%d / %d', (f.current_sector or 0) + 1, f.sector_count))
  end
  c:row('LAST SECTOR', format.lap_time(f.last_sector_ms))
  if f.lap_is_valid ~= 1 then c:row('LAP', 'invalid', palette.alarm) end
end
