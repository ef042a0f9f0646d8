-- SESSION: car, track, driver, the kind of session and where it stands.

local draw = require('qeva.draw')
local format = require('qeva.format')
local palette = require('qeva.palette')

-- In the order Korvane numbers them.
local KINDS = {
  [0] = 'UNKNOWN', 'BOOKING', 'PRACTICE', 'QUALIFYING', 'RACE', 'HOTLAP', 'TIME ATTACK',
  'DRIFT', 'DRAG', 'HOT STINT', 'SUPERPOLE',
}
local STATUSES = { [0] = 'off', 'replay', 'live', 'paused' }

local function or_dash(text)
  if text == nil or text == '' then return format.DASH end
  return text
end

return function(panel)
  local c, f = draw.open_block(panel, 'SESSION', 'session', true)
  if c == nil then return end
  c:row('CAR', or_dash(f.car_model))
  local track = or_dash(f.track)
  if f.track_config ~= '' then track = track .. ' · ' .. f.track_config end
  c:row('TRACK', track)
  c:row('DRIVER', or_dash(f.driver_name))
  c:row('SESSION', (KINDS[f.session_kind] or KINDS[0]) .. ', ' .. (STATUSES[f.session_status] or STATUSES[0]))
  c:row('POSITION', format.positive(f.position, 0))
  local laps = tostring(f.completed_laps or 0)
  if (f.total_laps or 0) > 0 then laps = laps .. ' / ' .. f.total_laps end
  c:row('LAPS', laps)
  c:row('TIME LEFT', format.clock(f.session_time_left_ms))
  c:row('AIR / ROAD', format.number(f.air_temp_c, 0, '°C') .. ' / ' .. format.number(f.road_temp_c, 0, '°C'))
  c:row('GRIP', format.positive((f.surface_grip or 0) * 100, 1, '%'))
  c:row('TYRES', or_dash(f.compound))
  if f.in_pit_lane == 1 then c:row('PIT LANE', 'in the pit lane', palette.warning) end
end
