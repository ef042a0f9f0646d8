#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "look/share_code.h"

namespace korvane {
namespace {

constexpr std::string_view k_damaged = "that line is damaged — copy the whole of it, in one piece";
constexpr std::string_view k_incomplete =
    "that line arrived incomplete — chat windows sometimes break a long one in half. Copy it again.";

// Varied enough that deflate cannot fold it into a few bytes.
std::string long_text() {
    std::string s;
    std::uint32_t x = 12345;
    for (int i = 0; i < 3000; ++i) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>('a' + (x >> 16) % 26);
        if (i % 50 == 49) s += "\nÄ→ ";
    }
    return s;
}

std::string payload_of(const std::string& code) { return code.substr(code.rfind('.') + 1); }
std::string head_of(const std::string& code) { return code.substr(0, code.rfind('.') + 1); }

TEST(ShareCode, RoundTripsAnyText) {
    const std::string texts[] = {"", "a", "ab", "abc", "line one\nline two\r\n\ttabbed", "Größe 15 °C → ✓ 日本語",
                                 std::string(1, '\0') + "nul inside", long_text()};
    for (const std::string& text : texts) {
        const std::string code = encode_share_code("screen", text);
        EXPECT_TRUE(code.starts_with("KVL1.screen."));
        EXPECT_EQ(code.find_first_of(" \n\r=+/"), std::string::npos);
        const auto back = decode_share_code("screen", code);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, text);
    }
}

TEST(ShareCode, EmptyTextCarriesTheCheckOfEmptyInput) {
    EXPECT_TRUE(encode_share_code("look", "").starts_with("KVL1.look.e3b0c442."));
}

TEST(ShareCode, SurroundingWhiteSpaceIsForgiven) {
    const std::string code = encode_share_code("look", "{\"palette\":\"Ice\"}");
    for (const std::string& pasted : {"  " + code, code + "\n", "\t" + code + "\r\n "}) {
        EXPECT_EQ(decode_share_code("look", pasted), "{\"palette\":\"Ice\"}");
    }
}

TEST(ShareCode, EachFaultGivesItsMessage) {
    const std::string code = encode_share_code("look", "hello there");
    const std::string payload = payload_of(code);
    const std::string check = code.substr(10, 8);
    const std::string not_ours = "that is not something this program made — it should start with `KVL1.`";
    const auto not_four = [](const std::string& parts) {
        return "that starts as a share code does, but a code has four parts (KVL1.kind.check.data) and this has " +
               parts + " — it was probably cut short or joined to other text when it was copied";
    };
    struct Case {
        std::string line;
        std::string expected_kind;
        std::string error;
    };
    const Case cases[] = {
        {"", "look", not_ours},
        {"hello", "look", not_ours},
        {"kvl1" + code.substr(4), "look", not_ours},
        {code + ".x", "look", not_four("more")},
        {"KVL1.look." + check + ".a.b", "look", not_four("more")},
        {"KVL1.garbage", "look", not_four("2")},
        {"KVL1.", "look", not_four("2")},
        {code, "screen", "that is a `look`, and this is where a `screen` goes"},
        {code, "Look", "that is a `look`, and this is where a `Look` goes"},
        {head_of(code) + payload + "=", "look", std::string(k_damaged)},
        {head_of(code) + payload.substr(0, payload.size() - 1) + "+", "look", std::string(k_damaged)},
        {head_of(code) + "!" + payload.substr(1), "look", std::string(k_damaged)},
        {"KVL1.look.e3b0.eJwDAAAAAAE", "look", std::string(k_damaged)},   // the check cut short
        {"KVL1.look..eJwDAAAAAAE", "look", std::string(k_damaged)},       // no check at all
        {"KVL1.look.E3B0C442.eJwDAAAAAAE", "look", std::string(k_damaged)},
        {"KVL1.look.00000000.eJwDAAAAAAE", "look", std::string(k_incomplete)},  // "" does not hash so
        {"KVL1.look." + check + ".AAAA", "look", std::string(k_damaged)},      // not a zlib header
        // The stream stops inside a character whose first byte the check covers.
        {"KVL1.look.ede26fc5.eNoKVL0DAAE", "look", std::string(k_incomplete)},
    };
    for (const Case& c : cases) {
        const auto got = decode_share_code(c.expected_kind, c.line);
        ASSERT_FALSE(got) << c.line;
        EXPECT_EQ(got.error(), c.error) << c.line;
    }
    EXPECT_EQ(decode_share_code("look", "KVL1.look.e3b0c442.eJwDAAAAAAE"), "");
}

TEST(ShareCode, ACutCodeIsIncompleteWhileItStillDecodesAndDamagedOnceItCannot) {
    const std::string code = encode_share_code("screen", long_text());
    const std::string payload = payload_of(code);
    ASSERT_GT(payload.size(), 400u);
    // Cut on a four-character boundary: the Base64 still decodes, the stream stops early.
    const std::size_t half = payload.size() / 2 / 4 * 4;
    const auto early = decode_share_code("screen", head_of(code) + payload.substr(0, half));
    ASSERT_FALSE(early);
    EXPECT_EQ(early.error(), k_incomplete);
    // One character over a boundary carries no whole byte.
    const auto single = decode_share_code("screen", head_of(code) + payload.substr(0, half + 1));
    ASSERT_FALSE(single);
    EXPECT_EQ(single.error(), k_damaged);
    // Only the last few characters gone, past the Adler-32 into the text.
    const auto tail = decode_share_code("screen", head_of(code) + payload.substr(0, (payload.size() - 16) / 4 * 4));
    ASSERT_FALSE(tail);
    EXPECT_EQ(tail.error(), k_incomplete);
}

TEST(ShareCode, CorruptStreamsAndTextsThatAreNotUtf8AreDamaged) {
    const std::string code = encode_share_code("screen", long_text());
    std::string payload = payload_of(code);
    payload[payload.size() / 2] = payload[payload.size() / 2] == 'A' ? 'B' : 'A';
    const auto flipped = decode_share_code("screen", head_of(code) + payload);
    ASSERT_FALSE(flipped);
    EXPECT_EQ(flipped.error(), k_damaged);

    const auto not_utf8 = decode_share_code("screen", encode_share_code("screen", "caf\xe9 \xff"));
    ASSERT_FALSE(not_utf8);
    EXPECT_EQ(not_utf8.error(), k_damaged);
}

TEST(ShareCode, AnInflateBombIsRefusedUnread) {
    const std::string zeros(k_share_text_limit + 1, 'x');
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    std::string bomb(size, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(bomb.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()),
                        static_cast<uLong>(zeros.size()), 9),
              Z_OK);
    bomb.resize(size);
    ASSERT_LT(bomb.size(), 10000u);
    const auto got = decode_share_code("screen", "KVL1.screen.00000000." + base64url_encode(bomb));
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), k_damaged);

    const auto exact = decode_share_code("screen", encode_share_code("screen", std::string(k_share_text_limit, 'y')));
    EXPECT_TRUE(exact);
}

TEST(ShareCode, AnOverlongLineIsDamagedBeforeAnythingElse) {
    const std::string line = "KVL1.screen.00000000." + std::string(k_share_line_limit, 'A');
    const auto got = decode_share_code("screen", line);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), k_damaged);
}

TEST(Base64Url, StrictDecoding) {
    struct Case {
        const char* text;
        bool ok;
        std::string bytes;
    };
    const Case cases[] = {
        {"", true, ""},
        {"_w", true, "\xff"},
        {"_-8", true, "\xff\xef"},
        {"AAEC", true, std::string("\x00\x01\x02", 3)},
        {"_x", false, ""},   // the last character's unused bits set
        {"_-9", false, ""},
        {"A", false, ""},    // one character over
        {"AA==", false, ""},
        {"A/AA", false, ""},
        {"A+AA", false, ""},
    };
    for (const Case& c : cases) {
        const auto got = base64url_decode(c.text);
        ASSERT_EQ(got.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*got, c.bytes) << c.text;
        }
    }
    EXPECT_EQ(base64url_encode("\xff"), "_w");
    EXPECT_EQ(base64url_encode("\xff\xef"), "_-8");
    EXPECT_EQ(base64url_encode("abc"), "YWJj");
}

}  // namespace
}  // namespace korvane
