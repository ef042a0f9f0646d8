-- Whether Korvane is still writing: its word moves with every frame, so a word that
-- has not moved for a while means the program has stopped or lost the game.

local freshness = {}

local STALE_SECONDS = 2

local last_sequence = nil
local still_for = math.huge

function freshness.observe(sequence, dt)
  if sequence ~= last_sequence then
    last_sequence, still_for = sequence, 0
  else
    still_for = still_for + (dt or 0)
  end
end

function freshness.wait(dt)
  still_for = still_for + (dt or 0)
end

function freshness.is_fresh()
  return still_for <= STALE_SECONDS
end

function freshness.reset()
  last_sequence, still_for = nil, math.huge
end

return freshness
