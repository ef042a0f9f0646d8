-- Runs the installed panel under plain LuaJIT with small stand-ins for the game's
-- `ac` and `ui` calls, over a frame file Korvane's writer made, and prints what the
-- panel read and drew as key=value lines for the C++ test to check.
--
-- luajit panel_harness.lua <app folder> <frame file> [<lua file relative to the app>...]

local ffi = require('ffi')

local app, frame_path = arg[1], arg[2]
package.path = app .. '/?.lua;' .. package.path

local function out(key, value)
  io.write(key, '=', tostring(value), '\n')
end

-- Every carried Lua file must at least compile.
for i = 3, #arg do
  local chunk, err = loadfile(app .. '/' .. arg[i])
  out('compile.' .. arg[i], chunk and 'ok' or err)
end

-- The game's helpers, as far as the panel uses them.
function vec2(x, y) return { x = x, y = y } end
function rgbm(r, g, b, m) return { r = r, g = g, b = b, mult = m } end

local drawn = {}
ui = {
  windowSize = function() return vec2(300, 300) end,
  setCursor = function(_) end,
  dwriteText = function(text, size, colour)
    assert(type(text) == 'string', 'text drawn must be a string')
    assert(type(size) == 'number' and colour ~= nil)
    drawn[#drawn + 1] = text
  end,
  drawRectFilled = function(p1, p2, colour)
    assert(p1.x and p2.x and colour, 'rectangle needs two corners and a colour')
  end,
}

local file = assert(io.open(frame_path, 'rb'))
local bytes = file:read('*a')
file:close()

local buffer = nil
local opened_name = nil
ac = {
  readMemoryMappedFile = function(name, struct)
    opened_name = name
    ffi.cdef('typedef struct { ' .. struct .. ' } harness_frame;')
    assert(ffi.sizeof('harness_frame') == #bytes, 'the layout must cover the whole mapping')
    buffer = ffi.new('uint8_t[?]', #bytes)
    ffi.copy(buffer, bytes, #bytes)
    return ffi.cast('harness_frame *', buffer)[0]
  end,
}
script = {}

dofile(app .. '/ac_korvane.lua')

local layout = require('frame_layout')
local reader = require('qeva.reader')
local decode = require('qeva.decode')

local WINDOWS = {
  'windowStatus', 'windowTelemetry', 'windowTyres', 'windowEngineer',
  'windowHeadline', 'windowSession', 'windowTiming', 'windowFuel',
}

local function draw_all(prefix)
  drawn = {}
  for _, name in ipairs(WINDOWS) do script[name](0.016) end
  for i, text in ipairs(drawn) do out(prefix .. '.drawn.' .. i, text) end
end

script.update(0.016)
out('mapping', opened_name)

-- What the panel decoded from the frame.
local copy = reader.read(ffi.cast("harness_frame *", buffer)[0])
if copy == nil then
  out('read', 'none')
else
  out('read', 'whole')
  local frame = decode(copy)
  for _, field in ipairs(layout.fields) do
    local v = frame[field.name]
    if type(v) == 'table' then
      for i, item in ipairs(v) do out('frame.' .. field.name .. '.' .. i, item) end
    elseif v ~= nil then
      out('frame.' .. field.name, type(v) == 'number' and string.format('%.9g', v) or v)
    end
  end
end
draw_all('first')

-- A write under way: the word turns odd; the panel keeps the frame it had.
local view = ffi.cast('harness_frame *', buffer)
local even = view.sequence
view.sequence = even + 1
out('odd.read', reader.read(view[0]) == nil and 'none' or 'whole')
script.update(0.016)
draw_all('odd')

-- The word stands still for a while: Korvane has stopped.
view.sequence = even
for _ = 1, 3 do script.update(1.0) end
draw_all('stale')

-- A frame of another layout is refused, not misread.
view.layout_version = view.layout_version + 1
view.sequence = even + 2
script.update(0.016)
draw_all('layout')
