#pragma once

// Every text of the engineer goes through these two lookups, so that a test can list
// the keys a run asked for and check the Russian table holds each of them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "config/language.h"

namespace korvane {

std::string engineer_text(std::string_view key, Language language);
std::string engineer_text_fill(std::string_view templ, Language language,
                               std::initializer_list<std::string_view> texts);

// While one is alive, every key looked up on its thread is added to `keys`.
class EngineerKeyLog {
  public:
    EngineerKeyLog();
    ~EngineerKeyLog();
    EngineerKeyLog(const EngineerKeyLog&) = delete;
    EngineerKeyLog& operator=(const EngineerKeyLog&) = delete;

    std::vector<std::string> keys;

  private:
    EngineerKeyLog* outer_;
};

}  // namespace korvane
