#include "lan/messages.h"

#include <charconv>
#include <limits>
#include <unordered_set>

#include "telemetry/json_cursor.h"
#include "telemetry/json_writer.h"
#include "telemetry/reading_json.h"
#include "telemetry/record_json.h"

namespace korvane::lan {

namespace {

constexpr std::size_t k_tag_max_bytes = 64;
constexpr std::size_t k_max_depth = 8;

// One object's members by name, each name at most once, including those skipped.
template <class OnMember>
bool read_members(JsonCursor& c, OnMember&& on_member) {
    if (c.peek() != '{') return c.fail("expected an object");
    c.begin_object();
    std::unordered_set<std::string> seen;
    std::string key;
    while (c.next_member(key)) {
        if (!seen.insert(key).second) return c.fail_at(c.key_offset(), "a member given twice");
        if (!on_member(key)) return c.fail("bad member");
    }
    return !c.failed();
}

bool read_unsigned(JsonCursor& c, std::uint64_t max, std::uint64_t& out) {
    std::string_view token;
    bool integral = false;
    if (!c.read_number(token, integral)) return false;
    if (!integral || token.empty() || token.front() == '-') return c.fail("expected a whole number");
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || end != token.data() + token.size() || v > max) return c.fail("out of range");
    out = v;
    return true;
}

template <class T>
bool read_unsigned_as(JsonCursor& c, T& out) {
    std::uint64_t v = 0;
    if (!read_unsigned(c, std::numeric_limits<T>::max(), v)) return false;
    out = static_cast<T>(v);
    return true;
}

bool read_text(JsonCursor& c, std::string& out, std::size_t max_bytes) {
    if (c.peek() != '"') return c.fail("expected a text");
    return c.read_string(out, max_bytes);
}

std::optional<Envelope> parse_envelope(std::string_view bytes) {
    JsonCursor c(bytes, k_max_depth);
    Envelope e;
    unsigned found = 0;
    RecordReadOptions options;
    options.text_max_bytes = k_reading_text_max_bytes;
    const bool ok = read_members(c, [&](const std::string& key) {
        if (key == "what") return found |= 1, read_text(c, e.what, k_tag_max_bytes);
        if (key == "schema") return found |= 2, read_unsigned_as(c, e.schema);
        if (key == "from") return found |= 4, read_text(c, e.from, k_reading_text_max_bytes);
        if (key == "sequence") return found |= 8, read_unsigned_as(c, e.sequence);
        if (key == "reading") {
            found |= 16;
            RecordReader reader(c, options);
            return reader.read(e.reading);
        }
        return c.skip_value();
    });
    if (!ok || !c.finish() || found != 31) return std::nullopt;
    return e;
}

std::optional<std::string> parse_header(std::string_view bytes) {
    JsonCursor c(bytes, k_max_depth);
    std::optional<std::string> what;
    const bool ok = read_members(c, [&](const std::string& key) {
        if (key == "what") return read_text(c, what.emplace(), k_tag_max_bytes);
        return c.skip_value();
    });
    if (!ok || !c.finish()) return std::nullopt;
    return what;
}

bool read_role(JsonCursor& c, Role& out) {
    std::string text;
    if (!read_text(c, text, 16)) return false;
    for (Role r : {Role::Driving, Role::Watching, Role::Idle}) {
        if (text == role_name(r)) {
            out = r;
            return true;
        }
    }
    return c.fail("not a role");
}

}  // namespace

std::string_view role_name(Role role) {
    switch (role) {
        case Role::Driving: return "Driving";
        case Role::Watching: return "Watching";
        case Role::Idle: return "Idle";
    }
    return "Idle";
}

void append_envelope_json(std::string& out, std::string_view from, std::uint64_t sequence, const Reading& reading) {
    JsonWriter json(out);
    json.begin_object();
    json.key("what");
    json.value(k_session_tag);
    json.key("schema");
    json.value(k_schema);
    json.key("from");
    json.value(from);
    json.key("sequence");
    json.value(sequence);
    json.key("reading");
    RecordWriter(json).write(reading);
    json.end_object();
}

void append_announcement_json(std::string& out, const Announcement& a) {
    JsonWriter json(out);
    json.begin_object();
    json.key("what");
    json.value(std::string_view(a.what));
    json.key("schema");
    json.value(a.schema);
    json.key("id");
    json.value(std::string_view(a.id));
    json.key("name");
    json.value(std::string_view(a.name));
    json.key("role");
    json.value(role_name(a.role));
    json.key("port");
    json.value(static_cast<std::uint32_t>(a.port));
    json.key("car");
    json.value(std::string_view(a.car));
    json.key("track");
    json.value(std::string_view(a.track));
    json.key("version");
    json.value(std::string_view(a.version));
    json.key("front_end");
    json.value(std::string_view(a.front_end));
    json.end_object();
}

std::expected<Envelope, std::string_view> read_session_datagram(std::string_view bytes) {
    std::optional<Envelope> e = parse_envelope(bytes);
    if (!e) {
        const std::optional<std::string> what = parse_header(bytes);
        return std::unexpected(what && *what == k_old_session_tag ? k_too_old : k_not_a_session);
    }
    if (e->what != k_session_tag && e->what != k_old_session_tag) return std::unexpected(k_not_a_session);
    if (e->schema != k_schema) return std::unexpected(k_other_version);
    return std::move(*e);
}

std::optional<Announcement> read_announcement(std::string_view bytes, std::string_view own_id) {
    JsonCursor c(bytes, k_max_depth);
    Announcement a;
    a.what.clear();
    unsigned found = 0;
    constexpr std::size_t cap = k_announce_text_max_bytes;
    const bool ok = read_members(c, [&](const std::string& key) {
        if (key == "what") return found |= 1, read_text(c, a.what, k_tag_max_bytes);
        if (key == "schema") return found |= 2, read_unsigned_as(c, a.schema);
        if (key == "id") return found |= 4, read_text(c, a.id, cap);
        if (key == "name") return found |= 8, read_text(c, a.name, cap);
        if (key == "role") return found |= 16, read_role(c, a.role);
        if (key == "port") return found |= 32, read_unsigned_as(c, a.port);
        if (key == "car") return found |= 64, read_text(c, a.car, cap);
        if (key == "track") return found |= 128, read_text(c, a.track, cap);
        if (key == "version") return found |= 256, read_text(c, a.version, cap);
        if (key == "front_end") return read_text(c, a.front_end, cap);
        return c.skip_value();
    });
    if (!ok || !c.finish() || found != 511) return std::nullopt;
    if (a.what != k_announce_tag && a.what != k_old_announce_tag) return std::nullopt;
    if (a.schema != k_schema || a.id == own_id) return std::nullopt;
    return a;
}

std::uint64_t sequence_missed(std::optional<std::uint64_t> last, std::uint64_t now) {
    if (!last || *last == std::numeric_limits<std::uint64_t>::max() || now <= *last + 1) return 0;
    return now - *last - 1;
}

}  // namespace korvane::lan
