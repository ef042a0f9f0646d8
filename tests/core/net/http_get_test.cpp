#include <gtest/gtest.h>

#include <chrono>

#include "net/http_get.h"
#include "support/http_server.h"

namespace korvane::net {
namespace {

using namespace std::chrono_literals;
using testing::http_answer;
using testing::send;

TEST(HttpGet, AnswerBodyAndAUserAgentOnlyWhenAsked) {
    testing::ScriptedHttpServer server;
    server.reply({send(http_answer(200, "OK", "hello"))});
    auto plain = http_get(server.base() + "/a");
    ASSERT_TRUE(plain) << plain.error().message;
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(plain->body, "hello");

    HttpGetOptions options;
    options.user_agent = "Korvane/1.0";
    ASSERT_TRUE(http_get(server.base() + "/b", options));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].find("User-Agent"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("\r\nUser-Agent: Korvane/1.0\r\n"), std::string::npos) << requests[1];
}

TEST(HttpGet, FailuresSayWhichStepFailed) {
    testing::ScriptedHttpServer server;
    // An interim answer is passed over for the real one.
    server.reply({send("HTTP/1.1 100 Continue\r\n\r\n" + http_answer(200, "OK", "x"))});
    auto interim = http_get(server.base());
    ASSERT_TRUE(interim) << interim.error().message;
    EXPECT_EQ(interim->body, "x");

    server.reply({send(http_answer(503, "Busy", "down"))});
    auto refused = http_get(server.base());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().failure, HttpFailure::Status);
    EXPECT_EQ(refused.error().status, 503);
    EXPECT_EQ(refused.error().message, "503 Service Unavailable");

    auto unsupported = http_get("ftp://127.0.0.1/x");
    ASSERT_FALSE(unsupported);
    EXPECT_EQ(unsupported.error().failure, HttpFailure::Network);
}

}  // namespace
}  // namespace korvane::net
