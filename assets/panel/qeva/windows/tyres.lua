-- TELEMETRY, by wheel: tyre core temperature, hot pressure, tread left and brake
-- temperature.

local draw = require('qeva.draw')
local format = require('qeva.format')
local palette = require('qeva.palette')
local wheels = require('qeva.wheels')

return function(panel)
  local c, f = draw.open_block(panel, 'TYRES', 'telemetry', true)
  if c == nil then return end
  wheels.grid(c, 'CORE', function(i) return format.positive(f.tyre_core_temp_c[i], 0, '°C') end)
  wheels.grid(c, 'PRESSURE', function(i) return format.positive(f.tyre_pressure_psi[i], 1, 'psi') end)
  wheels.grid(c, 'TREAD LEFT', function(i) return format.positive(f.tyre_wear[i], 1, '%') end)
  wheels.grid(c, 'BRAKES', function(i) return format.positive(f.brake_temp_c[i], 0, '°C') end)
  if f.tyres_off_track and f.tyres_off_track > 0 then
    c:row('OFF TRACK', tostring(f.tyres_off_track), f.tyres_off_track >= 3 and palette.warning or palette.text)
  end
end
