#include "modules/record_reader.h"

#include <fmt/format.h>

#include "base/json_depth.h"

#include <limits>
#include <set>

namespace korvane::records {

void fail(std::string text) { throw RecordError{std::move(text)}; }

namespace {

// nlohmann keeps the last of two equal keys; the parser callback sees every key first.
struct DuplicateKey {
    std::string key;
};

// "[json.exception.parse_error.101] parse error at ..." → "parse error at ..."
std::string reader_text(const std::string& what) {
    if (!what.empty() && what.front() == '[') {
        const auto close = what.find("] ");
        if (close != std::string::npos) return what.substr(close + 2);
    }
    return what;
}

std::string type_error(std::string_view field, std::string_view expected) {
    return fmt::format("invalid type for `{}`: expected {}", field, expected);
}

}  // namespace

std::expected<Json, std::string> parse_strict(std::string_view text) {
    std::vector<std::set<std::string>> open_objects;
    auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        stop_past_depth(depth, max_record_depth);
        switch (event) {
            case Json::parse_event_t::object_start: open_objects.emplace_back(); break;
            case Json::parse_event_t::object_end:
                if (!open_objects.empty()) open_objects.pop_back();
                break;
            case Json::parse_event_t::key: {
                std::string key = parsed.get<std::string>();
                if (!open_objects.empty() && !open_objects.back().insert(key).second) {
                    throw DuplicateKey{std::move(key)};
                }
                break;
            }
            default: break;
        }
        return true;
    };
    try {
        return Json::parse(text, watch);
    } catch (const JsonDepthExceeded&) {
        return std::unexpected(std::string("nested too deeply to read"));
    } catch (const DuplicateKey& d) {
        return std::unexpected("duplicate field `" + d.key + "`");
    } catch (const Json::exception& e) {
        return std::unexpected(reader_text(e.what()));
    }
}

Fields::Fields(const Json& value, std::initializer_list<std::string_view> names)
    : names_(names), values_(names.size(), nullptr) {
    if (value.is_object()) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const auto it = value.find(std::string(names_[i]));
            if (it != value.end()) values_[i] = &*it;
        }
    } else if (value.is_array()) {
        if (value.size() > names_.size()) {
            fail(fmt::format("invalid length {}, expected at most {} values", value.size(), names_.size()));
        }
        for (std::size_t i = 0; i < value.size(); ++i) values_[i] = &value[i];
    } else {
        fail("invalid type: expected an object or an array");
    }
}

const Json* Fields::optional(std::size_t index) const { return values_[index]; }

const Json& Fields::required(std::size_t index) const {
    if (values_[index] == nullptr) fail("missing field `" + std::string(names_[index]) + "`");
    return *values_[index];
}

std::string as_text(const Json& value, std::string_view field) {
    if (!value.is_string()) fail(type_error(field, "a string"));
    return value.get<std::string>();
}

std::uint64_t as_u64(const Json& value, std::string_view field) {
    if (!value.is_number_unsigned()) {
        if (value.is_number_integer() || value.is_number_float()) fail(type_error(field, "a whole number from 0"));
        fail(type_error(field, "a number"));
    }
    return value.get<std::uint64_t>();
}

std::uint32_t as_u32(const Json& value, std::string_view field) {
    const std::uint64_t v = as_u64(value, field);
    if (v > std::numeric_limits<std::uint32_t>::max()) {
        fail(fmt::format("invalid value for `{}`: {} is larger than 4294967295", field, v));
    }
    return static_cast<std::uint32_t>(v);
}

std::vector<std::string> as_text_list(const Json& value, std::string_view field) {
    if (!value.is_array()) fail(type_error(field, "a list of strings"));
    std::vector<std::string> out;
    out.reserve(value.size());
    for (const Json& item : value) out.push_back(as_text(item, field));
    return out;
}

std::string_view variant_name(const Json& value, std::string_view field) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_object() && value.size() == 1 && value.begin().value().is_null()) {
        return value.begin().key();
    }
    fail(type_error(field, "a variant name"));
}

std::string write_record(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace korvane::records
