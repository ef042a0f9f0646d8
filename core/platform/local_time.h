#pragma once

// The wall-clock time in the user's time zone, for dates that people read (session names,
// records). Durations never use it: they come from the monotonic clock.

#include <string>

namespace korvane::platform {

// Now as "YYYY-MM-DD HH:MM:SS" in local time; "1970-01-01 00:00:00" if the zone cannot be had.
std::string local_date_time_text();

}  // namespace korvane::platform
