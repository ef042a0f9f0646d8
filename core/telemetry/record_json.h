#pragma once

// Writing and reading the records of record_fields.h as JSON.

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "telemetry/json_cursor.h"
#include "telemetry/json_text.h"
#include "telemetry/json_writer.h"
#include "telemetry/record_fields.h"

namespace korvane {

class RecordWriter {
public:
    // With `listed_records_as_arrays`, records inside a list (and everything within them)
    // are written in the array form: their values in field order, without the keys.
    explicit RecordWriter(JsonWriter& out, bool listed_records_as_arrays = false)
        : out_(out), listed_as_arrays_(listed_records_as_arrays) {}

    template <JsonRecord R>
    void write(const R& record) {
        if (in_array_form_) {
            out_.begin_array();
            RecordFields<R>::visit(record, [this](std::string_view, const auto& member) { this->write(member); });
            out_.end_array();
            return;
        }
        out_.begin_object();
        RecordFields<R>::visit(record, [this](std::string_view name, const auto& member) {
            out_.key(name);
            write(member);
        });
        out_.end_object();
    }

    void write(float v) { out_.value(v); }
    void write(std::int32_t v) { out_.value(v); }
    void write(std::uint32_t v) { out_.value(v); }
    void write(std::uint64_t v) { out_.value(v); }
    void write(bool v) { out_.value(v); }
    void write(const std::string& v) { out_.value(std::string_view(v)); }
    void write(const BoundedText<const std::string>& v);
    void write(SessionStatus v);
    void write(SessionKind v);

    template <class T, std::size_t N>
    void write(const std::array<T, N>& values) {
        out_.begin_array();
        for (const T& v : values) write(v);
        out_.end_array();
    }

    // An absent value is null.
    template <class T>
    void write(const std::optional<T>& value) {
        if (value) write(*value);
        else out_.null();
    }

    template <class T>
    void write(const std::vector<T>& values) {
        const bool outer = in_array_form_;
        if constexpr (JsonRecord<T>) in_array_form_ = outer || listed_as_arrays_;
        out_.begin_array();
        for (const T& v : values) write(v);
        out_.end_array();
        in_array_form_ = outer;
    }

private:
    JsonWriter& out_;
    bool listed_as_arrays_;
    bool in_array_form_ = false;
};

struct RecordReadOptions {
    bool array_form = false;      // records may also be arrays of their values in field order
    std::size_t text_max_bytes = 256;
    std::size_t max_list_items = 100'000;
};

// Reads records straight from a cursor. Errors name the member's path and the position.
class RecordReader {
public:
    RecordReader(JsonCursor& cursor, const RecordReadOptions& options)
        : c_(cursor), options_(options) {}

    template <JsonRecord R>
    bool read(R& record) {
        const char first = c_.peek();
        if (first == '[' && options_.array_form) return read_array_form(record);
        if (first != '{') return fail(options_.array_form ? "expected an object or an array" : "expected an object");
        c_.begin_object();
        std::string key;
        std::uint64_t seen = 0;
        std::unordered_set<std::string> unknown;
        while (c_.next_member(key)) {
            const std::size_t key_at = c_.key_offset();
            bool found = false;
            bool ok = true;
            unsigned index = 0;
            RecordFields<R>::visit(record, [&](std::string_view name, auto&& member) {
                if (!found && name == key) {
                    found = true;
                    // Records have fewer than 64 members; past that, repeats go unnoticed.
                    const std::uint64_t bit = index < 64 ? std::uint64_t{1} << index : 0;
                    if (seen & bit) {
                        ok = c_.fail_at(key_at, fmt::format("{}: given twice", path_text(name)));
                        return;
                    }
                    seen |= bit;
                    path_.push_back({name, 0});
                    ok = read(member);
                    path_.pop_back();
                }
                ++index;
            });
            if (!found) {
                if (!unknown.insert(key).second)
                    return c_.fail_at(key_at, fmt::format("{}: given twice", path_text(key)));
                ok = c_.skip_value();
            }
            if (!ok) return false;
        }
        if (c_.failed()) return false;
        return has_required(record, seen);
    }

    bool read(float& v);
    bool read(std::int32_t& v);
    bool read(std::uint32_t& v);
    bool read(std::uint64_t& v);
    bool read(bool& v);
    bool read(std::string& v) { return read_text(v, options_.text_max_bytes); }
    bool read(BoundedText<std::string> v) { return read_text(v.text, v.max_bytes); }
    bool read(SessionStatus& v);
    bool read(SessionKind& v);

    template <class T, std::size_t N>
    bool read(std::array<T, N>& values) {
        if (c_.peek() != '[') return fail(fmt::format("expected an array of {}", N));
        c_.begin_array();
        std::size_t count = 0;
        while (c_.next_item()) {
            if (count == N) return fail(fmt::format("expected {} values, not more", N));
            path_.push_back({{}, count});
            const bool ok = read(values[count]);
            path_.pop_back();
            if (!ok) return false;
            ++count;
        }
        if (c_.failed()) return false;
        if (count != N) return fail(fmt::format("expected {} values, found {}", N, count));
        return true;
    }

    // null is an absent value.
    template <class T>
    bool read(std::optional<T>& value) {
        if (c_.read_null()) {
            value.reset();
            return true;
        }
        if (c_.failed()) return false;
        return read(value.emplace());
    }

    template <class T>
    bool read(std::vector<T>& values) {
        if (c_.peek() != '[') return fail("expected an array");
        c_.begin_array();
        values.clear();
        while (c_.next_item()) {
            if (values.size() >= options_.max_list_items)
                return fail(fmt::format("more than {} entries", options_.max_list_items));
            path_.push_back({{}, values.size()});
            const bool ok = read(values.emplace_back());
            path_.pop_back();
            if (!ok) return false;
        }
        return !c_.failed();
    }

private:
    struct PathPart {
        std::string_view name;  // empty for an array index
        std::size_t index;
    };

    template <JsonRecord R>
    bool read_array_form(R& record) {
        c_.begin_array();
        bool ended = false;
        bool ok = true;
        unsigned given = 0;
        RecordFields<R>::visit(record, [&](std::string_view name, auto&& member) {
            if (!ok || ended) return;
            if (!c_.next_item()) {
                ended = true;
                ok = !c_.failed();
                return;
            }
            path_.push_back({name, 0});
            ok = read(member);
            path_.pop_back();
            ++given;
        });
        if (!ok) return false;
        if (!ended && c_.next_item()) return fail("more values than the record has fields");
        if (c_.failed()) return false;
        // An array shorter than the record gives its first members only.
        return has_required(record, given >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << given) - 1);
    }

    // False, with the first missing name, when a member of the record's `required_members`
    // is not among those given (bit i for the i-th member in field order).
    template <JsonRecord R>
    bool has_required(R& record, std::uint64_t given) {
        if constexpr (requires { RecordFields<R>::required_members; }) {
            unsigned index = 0;
            std::string_view missing;
            RecordFields<R>::visit(record, [&](std::string_view name, auto&&) {
                const bool here = index < 64 && (given & (std::uint64_t{1} << index)) != 0;
                ++index;
                if (!here && missing.empty()) {
                    for (std::string_view required : RecordFields<R>::required_members)
                        if (required == name) missing = name;
                }
            });
            if (!missing.empty()) return fail(fmt::format("\"{}\" is missing", missing));
        } else {
            (void)record;
            (void)given;
        }
        return true;
    }

    bool read_text(std::string& v, std::size_t max_bytes);
    // A number token with no fraction or exponent.
    bool read_whole_token(std::string_view& token);
    template <class Int>
    bool read_whole(Int& v);
    bool fail(std::string_view what) { return c_.fail(fmt::format("{}: {}", path_text({}), what)); }
    std::string path_text(std::string_view last) const;

    JsonCursor& c_;
    RecordReadOptions options_;
    std::vector<PathPart> path_;
};

}  // namespace korvane
