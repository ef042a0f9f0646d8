#include <gtest/gtest.h>

#include "net/http_client.h"
#include "net/sha256.h"
#include "net/site.h"
#include "net/text_decode.h"

namespace korvane {
namespace {

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, AnExpectedChecksumMatchesOnlyWhenTrimmedAndCaseFolded) {
    const std::string digest = sha256_hex("abc");
    std::string upper;
    for (char c : digest) upper += static_cast<char>(c >= 'a' && c <= 'f' ? c - 32 : c);
    struct Case {
        std::string expected;
        bool matches;
    };
    const Case cases[] = {
        {digest, true},
        {upper + "\n", true},
        {"  " + digest + " \t", true},
        {digest.substr(0, 32) + " " + digest.substr(32), false},
        {"sha256:" + digest, false},
        {digest.substr(1), false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checksum_matches(c.expected, digest), c.matches) << c.expected;
}

TEST(SiteAddress, SchemeHostAndPort) {
    struct Case {
        const char* text;
        const char* base;  // null: refused
    };
    const Case cases[] = {
        {"https://korvane.app", "https://korvane.app"},
        {"https://korvane.app/", "https://korvane.app"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://[::1]:443", "https://[::1]:443"},
        {"ftp://korvane.app", nullptr},
        {"korvane.app", nullptr},
        {"https://korvane.app/path", nullptr},
        {"https://user@korvane.app", nullptr},
        {"https://korvane.app:0", nullptr},
        {"https://korvane.app:99999", nullptr},
        {"https://", nullptr},
    };
    for (const Case& c : cases) {
        const auto got = parse_site_address(c.text);
        ASSERT_EQ(got.has_value(), c.base != nullptr) << c.text;
        if (got) {
            EXPECT_EQ(got->base(), c.base);
        }
    }
}

TEST(StatusText, ThreeDigitsAndAPhrase) {
    EXPECT_EQ(status_text(404), "404 Not Found");
    EXPECT_EQ(status_text(503), "503 Service Unavailable");
    EXPECT_EQ(status_text(299), "299 <unknown status code>");
}

TEST(ContentType, TheCharsetParameter) {
    EXPECT_EQ(content_type_charset("text/html; charset=windows-1252"), "windows-1252");
    EXPECT_EQ(content_type_charset("text/html;CHARSET=\"utf-8\"; q=1"), "utf-8");
    EXPECT_EQ(content_type_charset("text/html"), "");
}

}  // namespace
}  // namespace korvane
