#include "look/share_code.h"

#include <zlib.h>

#include <array>
#include <vector>

#include <fmt/format.h>

#include "net/sha256.h"
#include "telemetry/json_text.h"

namespace korvane {

namespace {

constexpr std::string_view k_word = "KVL1";
constexpr std::string_view k_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view k_damaged = "that line is damaged — copy the whole of it, in one piece";
constexpr std::string_view k_incomplete =
    "that line arrived incomplete — chat windows sometimes break a long one in half. Copy it again.";

constexpr std::array<int, 256> decode_table() {
    std::array<int, 256> t{};
    for (int& v : t) v = -1;
    for (std::size_t i = 0; i < k_alphabet.size(); ++i) t[static_cast<unsigned char>(k_alphabet[i])] = static_cast<int>(i);
    return t;
}
constexpr std::array<int, 256> k_decode = decode_table();

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

bool is_check(std::string_view s) {
    if (s.size() != 8) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string deflated(std::string_view text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
    // compressBound is always enough for compress2, so this cannot fail short of memory.
    if (rc != Z_OK) return {};
    out.resize(size);
    return out;
}

struct Inflated {
    std::string text;
    bool complete = false;
};

// Every byte the stream gives, also when it stops before its end; none when it is corrupt,
// runs on past its end, or grows beyond the cap.
std::optional<Inflated> inflated(std::string_view bytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    Inflated out;
    std::array<char, 16384> chunk;
    int rc = Z_OK;
    while (true) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t got = chunk.size() - z.avail_out;
        if (out.text.size() + got > k_share_text_limit) {
            inflateEnd(&z);
            return std::nullopt;
        }
        out.text.append(chunk.data(), got);
        if (rc == Z_STREAM_END || rc != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) break;
    }
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (rc == Z_STREAM_END) {
        if (trailing) return std::nullopt;
        out.complete = true;
        return out;
    }
    // Out of input before the end: kept, and the check says it is incomplete.
    if ((rc == Z_OK || rc == Z_BUF_ERROR) && !trailing) return out;
    return std::nullopt;
}

// A stream that stopped early may stop inside a character; that cut is not damage.
std::string_view without_cut_character(std::string_view text) {
    const std::size_t back = std::min<std::size_t>(text.size(), 3);
    for (std::size_t k = 1; k <= back; ++k) {
        const std::size_t at = text.size() - k;
        const auto lead = static_cast<unsigned char>(text[at]);
        if ((lead & 0xC0) == 0x80) continue;
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return need > k ? text.substr(0, at) : text;
    }
    return text;
}

}  // namespace

std::string base64url_encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int s = 18; s >= 0; s -= 6) out += k_alphabet[(v >> s) & 63];
    }
    if (bytes.size() - i == 1) {
        const std::uint32_t v = at(i) << 16;
        out += k_alphabet[(v >> 18) & 63];
        out += k_alphabet[(v >> 12) & 63];
    } else if (bytes.size() - i == 2) {
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8;
        out += k_alphabet[(v >> 18) & 63];
        out += k_alphabet[(v >> 12) & 63];
        out += k_alphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = k_decode[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // The bits left over after the last whole byte must be zero.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::string encode_share_code(std::string_view kind, std::string_view text) {
    return fmt::format("{}.{}.{}.{}", k_word, kind, sha256_hex(text).substr(0, 8), base64url_encode(deflated(text)));
}

std::expected<std::string, std::string> decode_share_code(std::string_view expected_kind, std::string_view line) {
    line = trimmed(line);
    if (line.size() > k_share_line_limit) return std::unexpected(std::string(k_damaged));
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (parts.size() <= 4) {
        const std::size_t dot = line.find('.', from);
        parts.push_back(line.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    if (parts.size() != 4 && parts[0] == k_word) {
        // It is one of ours, damaged on the way: say so rather than that it starts wrongly.
        return std::unexpected(fmt::format(
            "that starts as a share code does, but a code has four parts ({}.kind.check.data) and this has {} — it "
            "was probably cut short or joined to other text when it was copied",
            k_word, parts.size() > 4 ? std::string("more") : std::to_string(parts.size())));
    }
    if (parts.size() != 4 || parts[0] != k_word) {
        return std::unexpected(fmt::format("that is not something this program made — it should start with `{}.`", k_word));
    }
    if (parts[1] != expected_kind) {
        return std::unexpected(fmt::format("that is a `{}`, and this is where a `{}` goes", parts[1], expected_kind));
    }
    // An empty or shortened check would let any text through.
    if (!is_check(parts[2])) return std::unexpected(std::string(k_damaged));
    const auto bytes = base64url_decode(parts[3]);
    if (!bytes) return std::unexpected(std::string(k_damaged));
    auto text = inflated(*bytes);
    if (!text) return std::unexpected(std::string(k_damaged));
    const std::string_view whole = text->complete ? std::string_view(text->text) : without_cut_character(text->text);
    if (!is_valid_utf8(whole)) return std::unexpected(std::string(k_damaged));
    // A text that stops inside a character is never handed on, whatever its check says.
    if (whole.size() != text->text.size()) return std::unexpected(std::string(k_incomplete));
    if (!sha256_hex(text->text).starts_with(parts[2])) return std::unexpected(std::string(k_incomplete));
    return std::move(text->text);
}

}  // namespace korvane
