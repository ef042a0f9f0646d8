-- Korvane's in-game panel: reads the frame Korvane writes into shared memory and shows
-- its blocks and the engineer's findings in small windows.

local PANEL_VERSION = '0.4.8'

local layout = require('frame_layout')
local mapping = require('qeva.mapping')
local reader = require('qeva.reader')
local decode = require('qeva.decode')
local freshness = require('qeva.freshness')

local windows = {
  status = require('qeva.windows.status'),
  telemetry = require('qeva.windows.telemetry'),
  tyres = require('qeva.windows.tyres'),
  engineer = require('qeva.windows.engineer'),
  headline = require('qeva.windows.headline'),
  session = require('qeva.windows.session'),
  timing = require('qeva.windows.timing'),
  fuel = require('qeva.windows.fuel'),
}

-- A short line for the small windows; the status window has room for more.
local STATE_TEXT = {
  waiting = 'waiting for Korvane',
  stale = 'Korvane has stopped writing',
  live = 'connected to Korvane',
  layout = 'another frame layout — reinstall the panel',
}
local STATE_DETAIL = {
  waiting = { 'waiting for Korvane', 'start it on this computer' },
}

local panel = { version = PANEL_VERSION, state = 'waiting', frame = nil }
local decoded_sequence = nil

local function set_state(state, detail)
  panel.state = state
  panel.state_text = STATE_TEXT[state]
  panel.state_detail = detail or STATE_DETAIL[state] or { STATE_TEXT[state] }
end
set_state('waiting')

-- Once a frame: take the newest whole frame, decode it when it is new, and work out
-- what the windows may show.
local function refresh(dt)
  local view = mapping.get(dt)
  local copy = view ~= nil and reader.read(view) or nil
  if copy == nil then
    -- No mapping, or a write was under way on every try: keep what we had.
    freshness.wait(dt)
  elseif copy.sequence == 0 then
    -- The mapping exists but Korvane has not written into it yet.
    freshness.reset()
    panel.frame, decoded_sequence = nil, nil
  elseif copy.layout_version ~= layout.version then
    panel.frame, decoded_sequence = nil, nil
    set_state('layout', {
      string.format('Korvane writes frame layout %d, this panel reads %d',
        tonumber(copy.layout_version), layout.version),
      'install the panel from Korvane again',
    })
    return
  else
    freshness.observe(copy.sequence, dt)
    if copy.sequence ~= decoded_sequence then
      panel.frame, decoded_sequence = decode(copy), copy.sequence
    end
  end
  if panel.frame == nil then
    set_state('waiting')
  elseif freshness.is_fresh() then
    set_state('live')
  else
    set_state('stale')
  end
end

function script.update(dt)
  refresh(dt)
end

function script.windowStatus(dt) windows.status(panel) end
function script.windowTelemetry(dt) windows.telemetry(panel) end
function script.windowTyres(dt) windows.tyres(panel) end
function script.windowEngineer(dt) windows.engineer(panel) end
function script.windowHeadline(dt) windows.headline(panel) end
function script.windowSession(dt) windows.session(panel) end
function script.windowTiming(dt) windows.timing(panel) end
function script.windowFuel(dt) windows.fuel(panel) end
