-- The five blocks of the frame and the bits that say which of them Korvane filled.

local layout = require('frame_layout')

local blocks = {}

blocks.ORDER = { 'telemetry', 'engineer', 'session', 'timing', 'fuel' }
blocks.TITLES = {
  telemetry = 'TELEMETRY',
  engineer = 'ENGINEER',
  session = 'SESSION',
  timing = 'TIMING',
  fuel = 'FUEL',
}

function blocks.on(frame, name)
  local bit = layout.blocks[name]
  if frame == nil or bit == nil then return false end
  return math.floor((frame.blocks or 0) / bit) % 2 == 1
end

-- The titles of the blocks switched on, in order, separated by single spaces.
function blocks.list(frame)
  local names = {}
  for _, name in ipairs(blocks.ORDER) do
    if blocks.on(frame, name) then names[#names + 1] = blocks.TITLES[name] end
  end
  return table.concat(names, ' ')
end

return blocks
