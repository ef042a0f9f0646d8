-- Turns a copied frame into a plain Lua table by walking the layout's field list, so a
-- field added to the layout needs no code here. Arrays become 1-based lists; texts stop
-- at their first NUL.

local ffi = require('ffi')
local layout = require('frame_layout')

local function value_of(frame, field)
  local raw = frame[field.name]
  if field.type == 'text' then
    if field.count == 1 then return ffi.string(raw) end
    local list = {}
    for i = 0, field.count - 1 do list[i + 1] = ffi.string(raw[i]) end
    return list
  end
  if field.count == 1 then return tonumber(raw) end
  local list = {}
  for i = 0, field.count - 1 do list[i + 1] = tonumber(raw[i]) end
  return list
end

return function(frame)
  local out = {}
  for _, field in ipairs(layout.fields) do
    if field.type ~= 'pad' then out[field.name] = value_of(frame, field) end
  end
  out.messages = {}
  local shown = math.min(out.message_count or 0, layout.message_slots)
  for i = 1, shown do
    out.messages[i] = {
      severity = out.message_severity[i],
      word = out.message_word[i],
      headline = out.message_headline[i],
    }
  end
  return out
end
