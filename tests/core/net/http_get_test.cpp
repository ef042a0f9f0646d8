#include <gtest/gtest.h>

#include <chrono>

#include "net/http_client.h"
#include "support/http_server.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::http_answer;
using testing::send;

HttpRequest get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

TEST(HttpGet, AnswerBodyAndTheUserAgentUnlessItIsDropped) {
    testing::ScriptedHttpServer server;
    server.reply({send(http_answer(200, "OK", "hello"))});
    HttpRequest plain = get(server.base() + "/a");
    plain.user_agent.reset();
    auto answer = http_get(plain);
    ASSERT_TRUE(answer) << answer.error().text;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hello");

    ASSERT_TRUE(http_get(get(server.base() + "/b")));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].find("User-Agent"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("\r\nUser-Agent: Korvane/0.4.8\r\n"), std::string::npos) << requests[1];
}

TEST(HttpGet, FailuresSayWhichStepFailed) {
    testing::ScriptedHttpServer server;
#ifndef _WIN32
    // An interim answer is passed over for the real one. (Wine's WinHTTP takes an unasked-for
    // one as a bad answer, so this is not checked on Windows.)
    server.reply({send("HTTP/1.1 100 Continue\r\n\r\n" + http_answer(200, "OK", "x"))});
    auto interim = http_get(get(server.base()));
    ASSERT_TRUE(interim) << interim.error().text;
    EXPECT_EQ(interim->body, "x");
#endif

    server.reply({send(http_answer(503, "Busy", "down"))});
    auto refused = http_get(get(server.base()));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().step, HttpStep::Status);
    EXPECT_EQ(refused.error().status, 503);
    EXPECT_EQ(refused.error().text, "503 Service Unavailable");

    // Without redirects, a redirect is the answer.
    server.reply({send("HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n")});
    HttpRequest once = get(server.base());
    once.max_redirects = 0;
    auto moved = http_get(once);
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error().text, "302 Found");

    auto unsupported = http_get(get("ftp://127.0.0.1/x"));
    ASSERT_FALSE(unsupported);
    EXPECT_EQ(unsupported.error().step, HttpStep::Send);
}

}  // namespace
}  // namespace korvane
