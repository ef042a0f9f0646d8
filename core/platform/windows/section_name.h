#pragma once

#include <string>
#include <string_view>

#include "platform/windows/wide_text.h"

namespace korvane::platform::windows {

// The simulators publish their pages in the session's own namespace.
inline std::wstring section_name(std::string_view name) { return L"Local\\" + to_wide(name); }

}  // namespace korvane::platform::windows
