-- The panel's number texts, case by case; prints one line per failing case and
-- "format=ok" when all hold.
--
-- luajit format_cases.lua <app folder>

package.path = arg[1] .. '/?.lua;' .. package.path
local format = require('qeva.format')

local nan = 0 / 0
local cases = {
  { format.lap_time(0), '—' },
  { format.lap_time(-5), '—' },
  { format.lap_time(nan), '—' },
  { format.lap_time(61234), '1:01.234' },
  { format.lap_time(110900), '1:50.900' },
  { format.lap_time(599999), '9:59.999' },
  { format.number(nan, 1, 'L'), '—' },
  { format.number(1 / 0, 0), '—' },
  { format.number(21.46, 1, 'L'), '21.5 L' },
  { format.number(-3, 0), '-3' },
  { format.positive(0, 1, '%'), '—' },
  { format.positive(98.5, 1, '%'), '98.5 %' },
  { format.delta(-0.375), '-0.375' },
  { format.delta(0.25), '+0.250' },
  { format.clock(1234000), '20:34' },
  { format.clock(3723000), '1:02:03' },
  { format.clock(0), '—' },
  { format.gear(-1), 'R' },
  { format.gear(0), 'N' },
  { format.gear(6), '6' },
}

local failed = 0
for i, case in ipairs(cases) do
  if case[1] ~= case[2] then
    failed = failed + 1
    io.write(string.format('case %d: got %q, want %q\n', i, tostring(case[1]), case[2]))
  end
end
io.write('format=', failed == 0 and 'ok' or 'failed', '\n')
