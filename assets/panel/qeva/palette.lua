-- The panel's colours, matched to Korvane's own default look so the two read alike.

local function rgb(r, g, b, alpha)
  return rgbm(r / 255, g / 255, b / 255, alpha or 1)
end

return {
  background = rgb(12, 14, 18, 0.82),
  text = rgb(230, 233, 238),
  dim = rgb(140, 146, 156),
  accent = rgb(0, 180, 255),
  highlight = rgb(255, 165, 0),
  good = rgb(63, 208, 127),
  warning = rgb(255, 220, 50),
  alarm = rgb(255, 50, 50),
  track = rgb(255, 255, 255, 0.12),
}
