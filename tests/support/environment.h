#pragma once

// Setting and clearing the process environment in tests, the same way on Linux and Windows.

#include <cstdlib>
#include <optional>
#include <string>

namespace korvane::testing {

// The variable that moves the per-user config folder.
#ifdef _WIN32
inline constexpr const char* k_config_home_variable = "APPDATA";
#else
inline constexpr const char* k_config_home_variable = "XDG_CONFIG_HOME";
#endif

inline std::optional<std::string> environment_value(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Sets the variable, or removes it when there is no value.
inline void set_environment(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes a variable on Windows.
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
#endif
}

}  // namespace korvane::testing
