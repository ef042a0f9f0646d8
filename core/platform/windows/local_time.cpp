#include "platform/local_time.h"

#include <windows.h>

#include <fmt/format.h>

namespace korvane::platform {

std::string local_date_time_text() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                       t.wSecond);
}

}  // namespace korvane::platform
