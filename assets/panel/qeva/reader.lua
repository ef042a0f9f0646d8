-- Whole frames out of the live mapping. Korvane raises the word at offset 0 to an odd
-- value before it writes and to the next even value after, so a copy is kept only when
-- the word was even and the same before and after it. The copy goes through ffi.copy,
-- a call the compiler does not move loads across; the word is read around it.

local ffi = require('ffi')
local layout = require('frame_layout')

ffi.cdef('typedef struct { ' .. layout.struct .. ' } korvane_panel_frame;')
assert(ffi.sizeof('korvane_panel_frame') == layout.size, 'frame layout and size disagree')

local reader = {}

local TRIES = 4

local scratch = ffi.new('korvane_panel_frame')

-- A private copy of the newest whole frame, or nil when every try met a write in
-- progress. The copy is reused by the next call.
function reader.read(view)
  for _ = 1, TRIES do
    local before = view.sequence
    if before % 2 == 0 then
      ffi.copy(scratch, view, layout.size)
      if view.sequence == before then return scratch end
    end
  end
  return nil
end

return reader
