#include "telemetry/record_json.h"

#include <cmath>

#include "base/text.h"

namespace korvane {

namespace {

// Whether a number token that does not fit a float is below its range (rather than above).
bool magnitude_below_one(std::string_view token) {
    std::size_t i = token.front() == '-' ? 1 : 0;
    long long exponent = 0;
    const std::size_t e_at = token.find_first_of("eE");
    if (e_at != std::string_view::npos) {
        const std::string_view e = token.substr(e_at + 1);
        std::from_chars(e.data() + (e.front() == '+' ? 1 : 0), e.data() + e.size(), exponent);
    }
    const std::string_view mantissa = token.substr(i, e_at == std::string_view::npos ? token.size() - i : e_at - i);
    const std::size_t dot = mantissa.find('.');
    const long long int_digits = static_cast<long long>(dot == std::string_view::npos ? mantissa.size() : dot);
    long long first_nonzero = -1;
    long long k = 0;
    for (char c : mantissa) {
        if (c == '.') continue;
        if (c != '0') {
            first_nonzero = k;
            break;
        }
        ++k;
    }
    if (first_nonzero < 0) return true;
    return exponent + int_digits - first_nonzero - 1 < 0;
}

}  // namespace

void RecordWriter::write(const BoundedText<const std::string>& v) {
    if (!is_valid_utf8(v.text)) {
        out_.value(std::string_view{});
        return;
    }
    // Cut at a character boundary so the reader takes back what we wrote.
    out_.value(utf8_prefix(v.text, v.max_bytes));
}

void RecordWriter::write(SessionStatus v) { out_.value(session_status_name(v)); }
void RecordWriter::write(SessionKind v) { out_.value(session_kind_name(v)); }

std::string RecordReader::path_text(std::string_view last) const {
    std::string text;
    const auto add_name = [&](std::string_view name) {
        if (!text.empty()) text.push_back('.');
        text.append(name);
    };
    for (const PathPart& part : path_) {
        if (part.name.empty()) text += fmt::format("[{}]", part.index);
        else add_name(part.name);
    }
    if (!last.empty()) add_name(last);
    return text.empty() ? std::string("the value") : text;
}

bool RecordReader::read(float& v) {
    if (c_.read_null()) {
        v = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (c_.failed()) return false;
    const char first = c_.peek();
    if (first != '-' && (first < '0' || first > '9')) return fail("expected a number");
    std::string_view token;
    bool integral = false;
    if (!c_.read_number(token, integral)) return false;
    float parsed = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), parsed);
    if (res.ec == std::errc::result_out_of_range) {
        const bool negative = token.front() == '-';
        if (magnitude_below_one(token)) parsed = negative ? -0.0f : 0.0f;
        else parsed = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    } else if (res.ec != std::errc{}) {
        return fail("not a valid number");
    }
    v = parsed;
    return true;
}

bool RecordReader::read(std::int32_t& v) { return read_whole(v); }
bool RecordReader::read(std::uint32_t& v) { return read_whole(v); }

bool RecordReader::read_whole_token(std::string_view& token) {
    if (c_.failed()) return false;
    const char first = c_.peek();
    if (first != '-' && (first < '0' || first > '9')) return fail("expected a whole number");
    bool integral = false;
    if (!c_.read_number(token, integral)) return false;
    if (!integral) return fail("expected a whole number");
    return true;
}

template <class Int>
bool RecordReader::read_whole(Int& v) {
    std::string_view token;
    if (!read_whole_token(token)) return false;
    std::int64_t wide = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), wide);
    if (res.ec != std::errc{} || wide < std::numeric_limits<Int>::min() || wide > std::numeric_limits<Int>::max())
        return fail("whole number out of range");
    v = static_cast<Int>(wide);
    return true;
}

bool RecordReader::read(std::uint64_t& v) {
    std::string_view token;
    if (!read_whole_token(token)) return false;
    // "-0" is zero; every other negative number is out of range.
    if (token.front() == '-') {
        if (token.find_first_not_of('0', 1) != std::string_view::npos) return fail("whole number out of range");
        v = 0;
        return true;
    }
    std::uint64_t wide = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), wide);
    if (res.ec != std::errc{}) return fail("whole number out of range");
    v = wide;
    return true;
}

bool RecordReader::read(bool& v) {
    if (c_.failed()) return false;
    const char first = c_.peek();
    if (first != 't' && first != 'f') return fail("expected true or false");
    return c_.read_bool(v);
}

bool RecordReader::read_text(std::string& v, std::size_t max_bytes) {
    if (c_.failed()) return false;
    if (c_.peek() != '"') return fail("expected a text");
    std::string text;
    if (!c_.read_string(text, max_bytes, fmt::format("{}: text", path_text({})))) return false;
    v = std::move(text);
    return true;
}

bool RecordReader::read(SessionStatus& v) {
    if (c_.failed()) return false;
    if (c_.peek() != '"') return fail("expected a session status");
    std::string name;
    if (!c_.read_string(name, 32)) return false;
    const auto status = session_status_from_name(name);
    if (!status) return fail(fmt::format("unknown session status \"{}\"", name));
    v = *status;
    return true;
}

bool RecordReader::read(SessionKind& v) {
    if (c_.failed()) return false;
    if (c_.peek() != '"') return fail("expected a session kind");
    std::string name;
    if (!c_.read_string(name, 32)) return false;
    const auto kind = session_kind_from_name(name);
    if (!kind) return fail(fmt::format("unknown session kind \"{}\"", name));
    v = *kind;
    return true;
}

}  // namespace korvane
