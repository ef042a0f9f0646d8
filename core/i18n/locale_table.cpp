#include "i18n/locale_table.h"

#include <cstdio>
#include <span>

#include <nlohmann/json.hpp>

#include "base/json_depth.h"
#include "embedded/embedded_file.h"
#include "platform/files.h"

namespace korvane {

std::span<const EmbeddedFile> builtin_locales();

namespace {

constexpr std::string_view k_builtin_name = "assets/locales/ru.json";
// The full table is a few hundred short texts, some 20 KB, and flat; a file far larger or
// deeper is not a table of ours.
constexpr std::size_t k_max_bytes = 2 * 1024 * 1024;
constexpr int k_max_depth = 8;

}  // namespace

std::expected<TranslationTable, std::string> parse_translation_table(std::string_view text) {
    if (text.size() > k_max_bytes) return std::unexpected(std::string("the translation table is too large"));
    const auto parsed = parse_json_within_depth(text, k_max_depth);
    if (!parsed) {
        return std::unexpected(std::string(parsed.error() == JsonFault::TooDeep ? "the translation table nests too deep"
                                                                                : "the translation table is not JSON"));
    }
    const nlohmann::json& j = *parsed;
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
        if (auto text = platform::read_plain_file(path, k_max_bytes)) {
            auto table = parse_translation_table(*text);
            if (table) return std::move(*table);
            std::fprintf(stderr, "Not using %s: %s\n", path.string().c_str(), table.error().c_str());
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
