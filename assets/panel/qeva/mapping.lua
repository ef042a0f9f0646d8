-- The shared mapping Korvane writes its frame into. Korvane may start after the game
-- or not at all, so a failed open is tried again every few seconds.

local layout = require('frame_layout')

local mapping = {}

local RETRY_SECONDS = 2

local view = nil
local wait = 0
local last_error = nil

-- The live view of the mapping, or nil while it cannot be opened.
function mapping.get(dt)
  if view ~= nil then return view end
  wait = wait - (dt or 0)
  if wait > 0 then return nil end
  -- The name sits under the prefix every script type may open, so the layout also
  -- serves scripts without file access.
  local ok, opened = pcall(ac.readMemoryMappedFile, layout.name, layout.struct)
  if ok and opened ~= nil then
    view, last_error = opened, nil
  else
    wait, last_error = RETRY_SECONDS, ok and 'no mapping' or tostring(opened)
  end
  return view
end

function mapping.error()
  return last_error
end

function mapping.close()
  if view ~= nil and ac.disposeMemoryMappedFile ~= nil then
    pcall(ac.disposeMemoryMappedFile, view)
  end
  view, wait = nil, 0
end

return mapping
