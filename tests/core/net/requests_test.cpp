// The client against real servers on 127.0.0.1: statuses, redirects, certificates, time-outs,
// character sets, caps, and every failure as its one line.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "net/http_client.h"
#include "net/requests.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::Reply;

NetOptions at(const LoopbackServer& server) { return {server.base(), {}, nullptr}; }

TEST(Requests, OnlyA2xxAnswerCountsAndOthersAreNamedWithTheirPhrase) {
    struct Case {
        int status;
        std::string expected;  // the text, or the error
        bool ok;
    };
    const Case cases[] = {
        {200, "body", true},
        {204, "", true},
        {299, "body", true},
        {300, "the site answered 300 Multiple Choices", false},
        {404, "the site answered 404 Not Found", false},
        {503, "the site answered 503 Service Unavailable", false},
        {599, "the site answered 599 <unknown status code>", false},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const std::string&) { return Reply{c.status, c.status == 204 ? "" : "body"}; });
        const auto got = fetch_catalogue(at(server));
        ASSERT_EQ(got.has_value(), c.ok) << c.status;
        EXPECT_EQ(c.ok ? *got : got.error(), c.expected);
    }
}

TEST(Requests, ABuildUsesTheDownloadWording) {
    LoopbackServer server([](const std::string&) { return Reply{404, "missing"}; });
    const auto got = download_update_body(server.base() + "/b.bin", 0, {});
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "the download answered 404 Not Found");
}

TEST(Requests, EachRequestAsksForItsAddressWithTheUserAgentAlone) {
    LoopbackServer server([](const std::string&) { return Reply{200, "{}"}; });
    ASSERT_TRUE(fetch_update_manifest(at(server)));
    ASSERT_TRUE(fetch_catalogue(at(server)));
    ASSERT_TRUE(fetch_pack("tyres", at(server)));
    const auto heads = server.requests();
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_TRUE(heads[0].starts_with("GET /download/velkor.json HTTP/1.1\r\n")) << heads[0];
    EXPECT_TRUE(heads[1].starts_with("GET /modules/catalogue.json HTTP/1.1\r\n")) << heads[1];
    EXPECT_TRUE(heads[2].starts_with("GET /modules/packs/tyres.json HTTP/1.1\r\n")) << heads[2];
    EXPECT_NE(heads[0].find("\r\nUser-Agent: Korvane/0.4.8\r\n"), std::string::npos) << heads[0];
    EXPECT_EQ(heads[0].find("Cookie"), std::string::npos);
    EXPECT_EQ(heads[0].find("Authorization"), std::string::npos);
}

TEST(Requests, APackIdStaysOnePathSegment) {
    LoopbackServer server([](const std::string&) { return Reply{200, "{}"}; });
    ASSERT_TRUE(fetch_pack("../x?y#z w", at(server)));
    const auto heads = server.requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_TRUE(heads[0].starts_with("GET /modules/packs/..%2Fx%3Fy%23z%20w.json HTTP/1.1")) << heads[0];
}

TEST(Requests, RedirectsAreFollowedToTheSameOrAnotherHostUpToTen) {
    LoopbackServer other([](const std::string&) { return Reply{200, "from the other host"}; });
    LoopbackServer server([&](const std::string& path) {
        if (path == "/modules/catalogue.json") return Reply{301, "", {{"Location", "/moved"}}};
        if (path == "/moved") {
            return Reply{302, "", {{"Location", "http://localhost:" + std::to_string(other.port()) + "/x"}}};
        }
        // /hop/N redirects to /hop/N-1; /hop/0 answers.
        const int n = std::stoi(path.substr(5));
        if (n == 0) return Reply{200, "end of the chain"};
        return Reply{307, "", {{"Location", "/hop/" + std::to_string(n - 1)}}};
    });
    const auto moved = fetch_catalogue(at(server));
    ASSERT_TRUE(moved) << moved.error();
    EXPECT_EQ(*moved, "from the other host");

    HttpRequest ten{server.base() + "/hop/10"};
    const auto ok = http_get(ten);
    ASSERT_TRUE(ok) << ok.error().text;
    EXPECT_EQ(ok->body, "end of the chain");

    HttpRequest eleven{server.base() + "/hop/11"};
    const auto too_many = http_get(eleven);
    ASSERT_FALSE(too_many);
    EXPECT_EQ(too_many.error().step, HttpStep::Send);
    EXPECT_EQ(too_many.error().text, "more than 10 redirects");
}

TEST(Requests, ARedirectIsReadAgainstTheAddressThatGaveIt) {
    std::string location;
    LoopbackServer server([&](const std::string& path) {
        if (path == "/dir/page") return Reply{302, "", {{"Location", location}}};
        return Reply{200, path};
    });
    const std::string origin = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string location;
        std::string asked;  // the path the next request asked for, or the failure
    };
    const Case cases[] = {
        {"next", "/dir/next"},
        {"../up", "/up"},
        {"./same?x=1", "/dir/same?x=1"},
        {"?q=2", "/dir/page?q=2"},
        {"/abs#part", "/abs"},
        {"//" + origin + "/other", "/other"},
        {"http://" + origin + "/a/./b/../c", "/a/c"},
        {"http://user:secret@" + origin + "/who", "/who"},
        {"http://127.0.0.1:99999/x", "the address does not parse: http://127.0.0.1:99999/x"},
        {"http://[::1/x", "the address does not parse: http://[::1/x"},
        {"http://127.0.0.1/a b", "the address does not parse: http://127.0.0.1/a b"},
    };
    for (const Case& c : cases) {
        location = c.location;
        const auto got = http_get(HttpRequest{server.base() + "/dir/page"});
        EXPECT_EQ(got ? got->body : got.error().text, c.asked) << c.location;
    }
    // A user name and password in an address are never sent.
    for (const std::string& head : server.requests()) EXPECT_EQ(head.find("Authorization"), std::string::npos) << head;
}

TEST(Requests, PlainHttpIsAllowedOnlyToThisMachine) {
    LoopbackServer server([](const std::string&) {
        return Reply{302, "", {{"Location", "http://example.invalid/modules/catalogue.json"}}};
    });
    const auto got = fetch_catalogue(at(server));
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(),
              "could not reach 127.0.0.1: only https addresses are asked for, not "
              "http://example.invalid/modules/catalogue.json");

    const auto build = download_update_body("http://example.invalid/b.bin", 0, {});
    ASSERT_FALSE(build);
    EXPECT_EQ(build.error(), "could not reach the download: only https addresses are asked for, not "
                             "http://example.invalid/b.bin");
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "[::1]"}) {
        EXPECT_TRUE(is_loopback_host(host)) << host;
    }
    for (const char* host : {"128.0.0.1", "127.0.0.1.example.com", "localhost.example.com", "10.0.0.1"}) {
        EXPECT_FALSE(is_loopback_host(host)) << host;
    }
}

#ifndef _WIN32
// The loopback servers have a TLS side only on Linux.
TEST(Requests, AServerCertificateIsVerifiedAndATrustedTestAuthorityIsAccepted) {
    testing::TempFolder tmp;
    testing::TestCertificate cert(tmp.path() / "ca.pem");
    LoopbackServer server([](const std::string&) { return Reply{200, "over tls"}; }, &cert);

    const auto refused = fetch_catalogue(at(server));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("could not reach 127.0.0.1: ")) << refused.error();
    EXPECT_NE(refused.error().find("certificate"), std::string::npos) << refused.error();

    NetOptions trusted = at(server);
    trusted.extra_ca_file = cert.pem_file();
    const auto accepted = fetch_catalogue(trusted);
    ASSERT_TRUE(accepted) << accepted.error();
    EXPECT_EQ(*accepted, "over tls");
}

// A site could send the client on to a service of the user's own machine and have its answer
// taken as a catalogue or manifest: from https, no redirect leads to plain http.
TEST(Requests, ARedirectNeverStepsDownFromHttps) {
    testing::TempFolder tmp;
    testing::TestCertificate cert(tmp.path() / "ca.pem");
    LoopbackServer local([](const std::string&) { return Reply{200, "from this machine"}; });
    LoopbackServer site(
        [&](const std::string& path) {
            if (path == "/same") return Reply{302, "", {{"Location", "/ok"}}};
            if (path == "/ok") return Reply{200, "still tls"};
            const std::string to = path == "/down" ? local.base() + "/secret" : "//127.0.0.1:1/x";
            return Reply{301, "", {{"Location", to}}};
        },
        &cert);
    HttpRequest down{site.base() + "/down"};
    down.extra_ca_file = cert.pem_file();
    const auto refused = http_get(down);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().step, HttpStep::Send);
    EXPECT_EQ(refused.error().text, "a redirect from https to plain http: " + local.base() + "/secret");
    EXPECT_EQ(local.request_count(), 0u);

    HttpRequest same{site.base() + "/same"};
    same.extra_ca_file = cert.pem_file();
    const auto kept = http_get(same);
    ASSERT_TRUE(kept) << kept.error().text;
    EXPECT_EQ(kept->body, "still tls");

    // An address on this machine given as plain http may still be redirected within it.
    LoopbackServer mirror([&](const std::string& path) {
        return path == "/moved" ? Reply{302, "", {{"Location", local.base() + "/a"}}} : Reply{404, ""};
    });
    const auto within = http_get(HttpRequest{mirror.base() + "/moved"});
    ASSERT_TRUE(within) << within.error().text;
    EXPECT_EQ(within->body, "from this machine");
}
#else
TEST(Requests, AnAuthorityOfItsOwnIsRefusedByTheSystemsClient) {
    LoopbackServer server([](const std::string&) { return Reply{200, "plain"}; });
    NetOptions trusted = at(server);
    trusted.extra_ca_file = "ca.pem";
    const auto got = fetch_catalogue(trusted);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(),
              "could not build an HTTP client: an authority of its own cannot be added to the system's client");
    EXPECT_EQ(server.request_count(), 0u);
}
#endif

TEST(Requests, NoServerIsACouldNotReachLine) {
    const auto got = fetch_catalogue({"http://127.0.0.1:" + std::to_string(testing::closed_loopback_port()), {}, nullptr});
    ASSERT_FALSE(got);
    EXPECT_TRUE(got.error().starts_with("could not reach 127.0.0.1: ")) << got.error();
    const auto bad_site = fetch_catalogue({"ftp://example.com", {}, nullptr});
    ASSERT_FALSE(bad_site);
    EXPECT_EQ(bad_site.error(), "could not reach ftp://example.com: the site address must be https, not ftp");
}

TEST(Requests, SlowHeadersAndASlowBodyEachMeetTheTimeOut) {
    LoopbackServer server([](const std::string& path) {
        Reply r{200, std::string(1000, 'x')};
        if (path == "/slow-headers") r.before_headers = 5s;
        if (path == "/slow-body") r.mid_body = 5s;
        return r;
    });
    const auto started = std::chrono::steady_clock::now();
    HttpRequest headers{server.base() + "/slow-headers", 300ms};
    const auto h = http_get(headers);
    ASSERT_FALSE(h);
    EXPECT_EQ(h.error().step, HttpStep::Send);
    EXPECT_EQ(h.error().text, "no answer within 300 ms");

    HttpRequest body{server.base() + "/slow-body", 300ms};
    const auto b = http_get(body);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error().step, HttpStep::Read);
    EXPECT_EQ(b.error().text, "the body did not arrive within 300 ms");
    // Both gave up long before the server would have answered.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

// A clock the server thread moves while the client reads it.
class SharedClock final : public Clock {
public:
    time_point now() const override { return time_point(std::chrono::nanoseconds(ns_.load())); }
    void advance(std::chrono::nanoseconds by) { ns_ += by.count(); }

private:
    std::atomic<std::int64_t> ns_{0};
};

TEST(Requests, TheTimeOutFollowsAnInjectedClock) {
    SharedClock clock;
    clock.advance(1h);
    LoopbackServer server([&](const std::string&) {
        clock.advance(30s);  // the request takes "half a minute"
        return Reply{200, "late", {}, 300ms};
    });
    HttpRequest request{server.base() + "/x", 20s};
    request.clock = &clock;
    const auto got = http_get(request);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().text, "no answer within 20 s");
}

TEST(Requests, ATextBodyIsDecodedWithItsCharset) {
    struct Case {
        std::string content_type;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"application/json; charset=windows-1252", "caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac"},
        {"text/plain; Charset=\"ISO-8859-1\"", "\xe9", "\xc3\xa9"},
        {"application/json", "ok \xff!", "ok \xef\xbf\xbd!"},
        {"application/json; charset=no-such-set", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"", "plain", "plain"},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const std::string&) {
            Reply r{200, c.bytes};
            if (!c.content_type.empty()) r.headers = {{"Content-Type", c.content_type}};
            return r;
        });
        const auto got = fetch_catalogue(at(server));
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(*got, c.text) << c.content_type;
    }
}

TEST(Requests, ABuildIsTakenAsRawBytes) {
    const std::string bytes("\x00\xff\xfe raw", 7);
    LoopbackServer server([&](const std::string&) {
        return Reply{200, bytes, {{"Content-Type", "text/plain; charset=windows-1252"}}};
    });
    const auto got = download_update_body(server.base() + "/b.bin", 0, {});
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, bytes);
}

TEST(Requests, BodiesAreCapped) {
    LoopbackServer server([](const std::string& path) {
        return Reply{200, std::string(path == "/big" ? (4u << 20) + 1 : 20, 'x')};
    });
    NetOptions options = at(server);
    const auto text = on_request_thread([&] {
        HttpRequest r{server.base() + "/big"};
        r.too_large = "larger than 4 MiB";
        auto a = http_get(r);
        return a ? FetchResult(a->body) : FetchResult(std::unexpected(a.error().text));
    });
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error(), "larger than 4 MiB");

    const auto build = download_update_body(server.base() + "/small", 10, options);
    ASSERT_FALSE(build);
    EXPECT_EQ(build.error(), "the download stopped part way: larger than the 10 bytes the manifest gives");
    EXPECT_TRUE(download_update_body(server.base() + "/small", 20, options));
}

TEST(Requests, ATextBodyOverFourMebibytesIsACouldNotReadLine) {
    LoopbackServer server([](const std::string&) { return Reply{200, std::string((4u << 20) + 1, 'x')}; });
    const auto got = fetch_catalogue(at(server));
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "could not read the answer: larger than 4 MiB");
}

TEST(Requests, AConnectionDroppedPartWayIsAStoppedDownload) {
    LoopbackServer server([](const std::string&) {
        Reply r{200, "half of it"};
        r.cut_mid_body = true;
        return r;
    });
    const auto build = download_update_body(server.base() + "/b.bin", 0, {});
    ASSERT_FALSE(build);
    EXPECT_TRUE(build.error().starts_with("the download stopped part way: ")) << build.error();
    const auto text = fetch_catalogue(at(server));
    ASSERT_FALSE(text);
    EXPECT_TRUE(text.error().starts_with("could not read the answer: ")) << text.error();
}

}  // namespace
}  // namespace korvane
