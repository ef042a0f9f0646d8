-- TELEMETRY: gear and speed, engine speed, the pedals, the driver aids and the wheel's
-- force.

local draw = require('qeva.draw')
local format = require('qeva.format')
local palette = require('qeva.palette')

local function percent(fraction)
  return format.number((fraction or 0) * 100, 0, '%')
end

local function aid(level, in_action)
  if not format.finite(level) or level <= 0 then return 'off', palette.dim end
  local active = format.finite(in_action) and in_action > 0
  return tostring(level), active and palette.highlight or palette.text
end

return function(panel)
  local c, f = draw.open_block(panel, 'TELEMETRY', 'telemetry', true)
  if c == nil then return end
  c:text(format.gear(f.gear), draw.SIZE.big, palette.text)
  c:text(format.number(f.speed_kmh, 0, 'km/h'), draw.SIZE.value, palette.text, 48,
    draw.baseline(draw.SIZE.value, draw.SIZE.big))
  c:space(draw.SIZE.big * 1.2)

  local rpm_fraction = (f.max_rpm or 0) > 0 and f.rpm / f.max_rpm or 0
  c:meter('RPM', format.number(f.rpm, 0), rpm_fraction, palette.accent)
  c:meter('THROTTLE', percent(f.throttle), f.throttle, palette.good)
  c:meter('BRAKE', percent(f.brake), f.brake, palette.alarm)
  c:meter('CLUTCH', percent(f.clutch), f.clutch, palette.dim)

  c:row('TC', aid(f.tc_level, f.tc_in_action))
  c:row('ABS', aid(f.abs_level, f.abs_in_action))
  -- Above 1 the wheel's force is clipping.
  c:row('FFB', percent(f.force_feedback), (f.force_feedback or 0) > 1 and palette.alarm or palette.text)
  if f.pit_limiter == 1 then c:row('LIMITER', 'on', palette.warning) end
end
