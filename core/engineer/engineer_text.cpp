#include "engineer/engineer_text.h"

#include "i18n/translate.h"

namespace korvane {

namespace {

thread_local EngineerKeyLog* t_key_log = nullptr;

void note(std::string_view key) {
    if (t_key_log) t_key_log->keys.emplace_back(key);
}

}  // namespace

EngineerKeyLog::EngineerKeyLog() : outer_(t_key_log) { t_key_log = this; }

EngineerKeyLog::~EngineerKeyLog() { t_key_log = outer_; }

std::string engineer_text(std::string_view key, Language language) {
    note(key);
    return translate(key, language);
}

std::string engineer_text_fill(std::string_view templ, Language language,
                               std::initializer_list<std::string_view> texts) {
    note(templ);
    return translate_fill(templ, language, texts);
}

}  // namespace korvane
