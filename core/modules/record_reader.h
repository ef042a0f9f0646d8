#pragma once

// The one strict reader behind every module file and download: a record is a JSON object
// with named keys in any order (unknown keys skipped, a repeated key an error) or an array
// of its values in field order, and the whole text must be that one value. Readers throw
// RecordError inside and hand the caller one line of text through read_record.

#include <cstdint>
#include <expected>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane::records {

using Json = nlohmann::json;

struct RecordError {
    std::string text;
};

[[noreturn]] void fail(std::string text);

// No record nests near this; deeper text is refused as the parser reaches it, so a few
// megabytes of '[' cost nothing like a tree of them.
inline constexpr int max_record_depth = 32;

// One JSON value with optional white space around it; a key twice in one object is an error,
// and so is nesting deeper than max_record_depth.
std::expected<Json, std::string> parse_strict(std::string_view text);

// The fields of one record, by position.
class Fields {
public:
    Fields(const Json& value, std::initializer_list<std::string_view> names);

    // Null when the field is absent (or its array position is past the end).
    const Json* optional(std::size_t index) const;
    // The field, or RecordError "missing field `name`".
    const Json& required(std::size_t index) const;
    std::string_view name(std::size_t index) const { return names_[index]; }

private:
    std::vector<std::string_view> names_;
    std::vector<const Json*> values_;
};

std::string as_text(const Json& value, std::string_view field);
std::uint32_t as_u32(const Json& value, std::string_view field);
std::uint64_t as_u64(const Json& value, std::string_view field);
std::vector<std::string> as_text_list(const Json& value, std::string_view field);

// An enumeration by its variant name: the string, or a one-key object whose value is null.
template <typename E>
E as_variant(const Json& value, std::span<const std::pair<std::string_view, E>> names, std::string_view field);

// Runs a reader over the parsed text and turns its RecordError into the caller's one line.
template <typename T>
std::expected<T, std::string> read_record(std::string_view text, const std::function<T(const Json&)>& reader) {
    auto parsed = parse_strict(text);
    if (!parsed) return std::unexpected(parsed.error());
    try {
        return reader(*parsed);
    } catch (const RecordError& e) {
        return std::unexpected(e.text);
    }
}

// The writing form of every module file: two-space indent, keys in the order given, no line
// feed after the last brace.
std::string write_record(const nlohmann::ordered_json& value);

// --- template definitions ---

std::string_view variant_name(const Json& value, std::string_view field);

template <typename E>
E as_variant(const Json& value, std::span<const std::pair<std::string_view, E>> names, std::string_view field) {
    const std::string_view name = variant_name(value, field);
    for (const auto& [text, e] : names) {
        if (text == name) return e;
    }
    fail("unknown variant `" + std::string(name) + "`");
}

}  // namespace korvane::records
