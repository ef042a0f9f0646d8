#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "config/app_config.h"
#include "net/setup_cloud.h"
#include "support/http_server.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::http_answer;
using testing::pause;
using testing::send;

class SetupCloud : public ::testing::Test {
protected:
    SetupCloudRequest request(std::chrono::milliseconds answer = 2000ms, std::chrono::milliseconds body = 2000ms) {
        return SetupCloudRequest{server_.base(), answer, body, nullptr};
    }
    void answer_json(std::string_view body) { server_.reply({send(http_answer(200, "OK", body))}); }

    testing::ScriptedHttpServer server_;
};

TEST_F(SetupCloud, ManifestIsReadInOrderWithUnknownKeysSkipped) {
    answer_json(R"([{"id": "ks_bmw_m3", "count": 3, "authors": ["Ann", "Bo"], "updated": {"at": [1, 2]}},
                    {"authors": [], "count": 18446744073709551615, "id": "rss_gt"}])");
    auto manifest = fetch_setup_manifest(request());
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_EQ(*manifest, (std::vector<ManifestItem>{{"ks_bmw_m3", 3, {"Ann", "Bo"}},
                                                    {"rss_gt", 18446744073709551615u, {}}}));
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_TRUE(server_.requests()[0].starts_with("GET /manifest.json HTTP/1.1\r\n")) << server_.requests()[0];
}

TEST(SetupManifest, OneBadEntryRefusesTheWholeManifest) {
    const std::string good = R"({"id": "a", "count": 1, "authors": ["x"]})";
    struct Case {
        std::string bad_entry;
        std::string_view error_names;
    } cases[] = {
        {R"({"id": "b", "count": 1})", "authors"},
        {R"({"count": 1, "authors": []})", "id"},
        {R"({"id": "b", "authors": []})", "count"},
        {R"({"id": "b", "count": -1, "authors": []})", "out of range"},
        {R"({"id": "b", "count": 2.5, "authors": []})", "whole number"},
        {R"({"id": "b", "count": 18446744073709551616, "authors": []})", "out of range"},
        {R"({"id": "b", "count": "1", "authors": []})", "whole number"},
        {R"({"id": 7, "count": 1, "authors": []})", "text"},
        {R"({"id": "b", "count": 1, "authors": [null]})", "text"},
        {R"({"id": "b", "id": "c", "count": 1, "authors": []})", "given twice"},
    };
    for (const Case& c : cases) {
        auto manifest = setup_manifest_from_json("[" + good + ", " + c.bad_entry + "]");
        ASSERT_FALSE(manifest) << c.bad_entry;
        EXPECT_NE(manifest.error().find(c.error_names), std::string::npos) << manifest.error();
    }
    EXPECT_FALSE(setup_manifest_from_json(good));  // not an array
    EXPECT_TRUE(setup_manifest_from_json(" [ ] ").value().empty());
}

TEST_F(SetupCloud, CarFileComesBackMarkedAsTheCloudsForTheAskedName) {
    answer_json(R"([{"name": "quali", "source": "Monza", "car_id": "other_car", "fuel": 20},
                    {"name": "race", "source": "Spa", "author": ""},
                    {"name": "wet", "source": "Spa", "author": "Ann"}])");
    auto setups = fetch_car_setups(request(), "ks_bmw_m3");
    ASSERT_TRUE(setups) << setups.error();
    ASSERT_EQ(setups->size(), 3u);
    EXPECT_EQ((*setups)[0].fuel, 20u);
    EXPECT_EQ((*setups)[0].author, "Server");
    EXPECT_EQ((*setups)[1].author, "Server");
    EXPECT_EQ((*setups)[2].author, "Ann");
    for (const CarSetup& s : *setups) {
        EXPECT_TRUE(s.from_cloud);
        EXPECT_EQ(s.car_id, "ks_bmw_m3");
        EXPECT_TRUE(s.path.empty());
    }
    EXPECT_TRUE(server_.requests().at(0).starts_with("GET /ks_bmw_m3.json HTTP/1.1\r\n"));
}

TEST_F(SetupCloud, EmptyArraysAreValidAnswers) {
    answer_json("[]");
    auto manifest = fetch_setup_manifest(request());
    ASSERT_TRUE(manifest) << manifest.error();
    EXPECT_TRUE(manifest->empty());
    auto setups = fetch_car_setups(request(), "ks_bmw_m3");
    ASSERT_TRUE(setups) << setups.error();
    EXPECT_TRUE(setups->empty());
}

TEST_F(SetupCloud, AnswersThatAreNotTheFilesGiveTheirErrorTexts) {
    struct Case {
        std::string answer;
        std::string_view error_start;
    } cases[] = {
        {http_answer(404, "Nope", "[]"), "HTTP status 404 Not Found"},
        {"HTTP/1.1 301 Moved Permanently\r\nLocation: /other.json\r\nContent-Length: 0\r\n\r\n",
         "HTTP status 301 Moved Permanently"},
        {http_answer(599, "Odd", ""), "HTTP status 599 <unknown status code>"},
        {http_answer(200, "OK", "<!DOCTYPE html><html><body>Hi</body></html>", "text/html"), "JSON parse error: "},
        {http_answer(200, "OK", R"([{"name": "a", "source": "s"}, {"name": "b"}])"), "JSON parse error: [1]"},
        {http_answer(200, "OK", "[] []"), "JSON parse error: "},
        // Cut short: the length promises more than arrives before the close.
        {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n[{\"name\"", "JSON parse error: "},
        {"", "Network error: "},  // closed without a word
    };
    for (const Case& c : cases) {
        server_.reply({send(c.answer)});
        auto setups = fetch_car_setups(request(), "car");
        ASSERT_FALSE(setups) << c.answer;
        EXPECT_TRUE(setups.error().starts_with(c.error_start)) << setups.error();
        EXPECT_EQ(setups.error().find('\n'), std::string::npos) << setups.error();
    }
    // The redirect was not followed.
    EXPECT_EQ(server_.requests().size(), std::size(cases));
}

TEST_F(SetupCloud, ABodyPastTheCapIsRefused) {
    const std::string big(k_setup_cloud_max_bytes + 1, ' ');
    answer_json(big);
    auto manifest = fetch_setup_manifest(request(5000ms, 10000ms));
    ASSERT_FALSE(manifest);
    EXPECT_EQ(manifest.error(), "JSON parse error: the answer is larger than 10485760 bytes");

    // Exactly at the cap it is read (and parsed: white space around an empty array).
    std::string at_cap(k_setup_cloud_max_bytes, ' ');
    at_cap[0] = '[';
    at_cap[1] = ']';
    answer_json(at_cap);
    auto fits = fetch_setup_manifest(request(5000ms, 10000ms));
    EXPECT_TRUE(fits) << fits.error();
}

TEST_F(SetupCloud, AStalledAnswerAndASlowBodyEndAtTheirTimeOuts) {
    server_.reply({pause(3000ms), send(http_answer(200, "OK", "[]"))});
    auto stalled = fetch_setup_manifest(request(300ms, 300ms));
    ASSERT_FALSE(stalled);
    EXPECT_EQ(stalled.error(), "Network error: no answer within 300 ms");

    // The headers come at once, the body a few bytes at a time past its own window.
    server_.reply({send("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n["), pause(200ms), send(" "), pause(200ms),
                   send(" "), pause(200ms), send(" ]  ")});
    auto slow = fetch_setup_manifest(request(300ms, 300ms));
    ASSERT_FALSE(slow);
    EXPECT_EQ(slow.error(), "JSON parse error: the body did not arrive within 300 ms");

    // The same trickle inside a longer body window is read.
    auto patient = fetch_setup_manifest(request(300ms, 3000ms));
    EXPECT_TRUE(patient) << patient.error();
}

TEST_F(SetupCloud, CarNamesGoIntoTheAddressAsOneEscapedSegment) {
    answer_json("[]");
    ASSERT_TRUE(fetch_car_setups(request(), "my car/ü?#%"));
    ASSERT_TRUE(fetch_car_setups(request(), "ks_ferrari-488.gt3~"));
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("GET /my%20car%2F%C3%BC%3F%23%25.json HTTP/1.1\r\n")) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("GET /ks_ferrari-488.gt3~.json HTTP/1.1\r\n")) << requests[1];

    for (std::string_view refused : {"", ".", ".."}) {
        auto setups = fetch_car_setups(request(), refused);
        ASSERT_FALSE(setups);
        EXPECT_TRUE(setups.error().starts_with("Network error: \"" + std::string(refused) + "\"")) << setups.error();
    }
    EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(SetupCloud, RequestsCarryNoUserAgent) {
    answer_json("[]");
    ASSERT_TRUE(fetch_setup_manifest(request()));
    ASSERT_TRUE(fetch_car_setups(request(), "car"));
    for (std::string head : server_.requests()) {
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(head.find("user-agent"), std::string::npos) << head;
    }
}

TEST(SetupCloudNetwork, AClosedPortFailsAtOnce) {
    const SetupCloudRequest request{"http://127.0.0.1:" + std::to_string(testing::closed_loopback_port()), 5000ms,
                                    5000ms, nullptr};
    const auto start = std::chrono::steady_clock::now();
    auto manifest = fetch_setup_manifest(request);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(manifest);
    EXPECT_TRUE(manifest.error().starts_with("Network error: ")) << manifest.error();
    EXPECT_LT(took, 2s);  // well inside the answer's 5 s: the refusal is not waited out
}

TEST_F(SetupCloud, ACancelEndsAStalledRequestWithinASecond) {
    server_.reply({pause(20s)});
    std::atomic<bool> cancel{false};
    SetupCloudRequest req = request(30s, 30s);
    req.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    auto setups = fetch_car_setups(req, "car");
    const auto took = std::chrono::steady_clock::now() - start;
    canceller.join();
    ASSERT_FALSE(setups);
    EXPECT_EQ(setups.error(), "Network error: cancelled");
    EXPECT_LT(took, 1200ms);
}

TEST(SetupCloudBase, OnlyHttpsOrHttpToThisMachineIsUsed) {
    struct Case {
        std::string_view configured;
        std::string_view used;  // empty: the built-in base
    } cases[] = {
        {"https://example.org/cloud", "https://example.org/cloud"},
        {"https://example.org/cloud/", "https://example.org/cloud"},
        {"HTTPS://example.org", "HTTPS://example.org"},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"http://localhost", "http://localhost"},
        {"http://LocalHost:9/a", "http://LocalHost:9/a"},
        {"http://[::1]:8000", "http://[::1]:8000"},
        {"http://example.org/cloud", ""},
        {"http://localhost.example.org/", ""},
        {"http://localhost@example.org/", ""},
        {"http://127.0.0.1:80@example.org/", ""},
        {"http://127.0.0.1:/", ""},
        {"https://user@example.org/", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://example.org/a b", ""},
        {"https://example.org/?q=", ""},
        {"ftp://example.org", ""},
        {"file:///etc", ""},
        {"example.org", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream warnings;
        const std::string used = usable_setup_cloud_base(c.configured, warnings);
        if (c.used.empty()) {
            EXPECT_EQ(used, k_default_setup_cloud_base) << c.configured;
            const std::string line = warnings.str();
            EXPECT_TRUE(line.ends_with("\n") && line.find('\n') == line.size() - 1) << line;
        } else {
            EXPECT_EQ(used, c.used);
            EXPECT_TRUE(warnings.str().empty()) << warnings.str();
        }
    }
    EXPECT_EQ(usable_setup_cloud_base(k_default_setup_cloud_base, std::cerr), k_default_setup_cloud_base);
    std::ostringstream warnings;
    usable_setup_cloud_base("http://x\nsecond line", warnings);
    EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1);
}

}  // namespace
}  // namespace korvane
