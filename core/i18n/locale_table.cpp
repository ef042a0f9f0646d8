#include "i18n/locale_table.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>

#include <nlohmann/json.hpp>

#include "embedded/embedded_file.h"
#include "platform/files.h"

namespace korvane {

std::span<const EmbeddedFile> builtin_locales();

namespace {

constexpr std::string_view k_builtin_name = "assets/locales/ru.json";
// The full table is a few hundred short texts; a file far larger is not a table of ours.
constexpr std::size_t k_max_bytes = 4 * 1024 * 1024;

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > k_max_bytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace

std::expected<TranslationTable, std::string> parse_translation_table(std::string_view text) {
    if (text.size() > k_max_bytes) return std::unexpected(std::string("the translation table is too large"));
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::unexpected(std::string("the translation table is not JSON"));
    if (!j.is_object()) return std::unexpected(std::string("the translation table is not a JSON object"));
    TranslationTable table;
    table.reserve(j.size());
    for (const auto& [key, value] : j.items()) {
        if (!value.is_string())
            return std::unexpected("the translation of \"" + key + "\" is not a text");
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

TranslationTable load_translation_table(const std::filesystem::path& program_folder) {
    if (!program_folder.empty()) {
        const auto path = program_folder / "data" / "locales" / "ru.json";
        if (auto text = read_small_file(path)) {
            auto table = parse_translation_table(*text);
            if (table) return std::move(*table);
            std::fprintf(stderr, "Not using %s: %s\n", path.c_str(), table.error().c_str());
        }
    }
    for (const auto& file : builtin_locales()) {
        if (file.name != k_builtin_name) continue;
        if (auto table = parse_translation_table(file.text())) return std::move(*table);
    }
    return {};
}

const TranslationTable& russian_table() {
    static const TranslationTable table = load_translation_table(platform::program_folder());
    return table;
}

}  // namespace korvane
