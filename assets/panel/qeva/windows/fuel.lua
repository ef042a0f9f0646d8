-- FUEL: what is in the tank, what a lap takes, and how many laps that leaves.

local draw = require('qeva.draw')
local format = require('qeva.format')
local palette = require('qeva.palette')

return function(panel)
  local c, f = draw.open_block(panel, 'FUEL', 'fuel', true)
  if c == nil then return end
  local tank = format.number(f.fuel_litres, 1, 'L')
  if format.finite(f.max_fuel_litres) and f.max_fuel_litres > 0 then
    tank = tank .. ' / ' .. format.number(f.max_fuel_litres, 0, 'L')
    c:meter('IN THE TANK', tank, f.fuel_litres / f.max_fuel_litres, palette.accent)
  else
    c:row('IN THE TANK', tank)
  end
  c:row('PER LAP', format.positive(f.fuel_per_lap, 2, 'L'))
  -- Cut down to a tenth, never rounded up: a driver told 16 laps runs dry in the sixteenth.
  local laps = f.fuel_laps_left
  if format.finite(laps) then laps = math.floor(laps * 10 + 1e-3) / 10 end
  c:row('LAPS LEFT', format.positive(laps, 1))
end
