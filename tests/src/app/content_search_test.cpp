#include "app/content_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/thread_name.h"

namespace korvane {
namespace {

// The search walks Steam's libraries and the game's folders, which may take long on a
// slow disk or a hostile library list: the window must not wait for it.
TEST(ContentSearch, AnswersAtOnceAndSearchesOnceOnItsOwnThread) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> searches{0};
    std::promise<std::string> where;
    ContentSearch search([&, released] {
        ++searches;
        where.set_value(platform::current_thread_name());
        released.wait();
        InstalledContent found;
        found.cars = 7;
        return found;
    });

    EXPECT_FALSE(search.content());  // the search is still held: the call did not wait for it
    EXPECT_FALSE(search.content());
    EXPECT_EQ(where.get_future().get(), "install-search");
    release.set_value();

    std::optional<InstalledContent> answer;
    for (int i = 0; i < 500 && !answer; ++i) {
        answer = search.content();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->cars, 7u);
    EXPECT_EQ(search.content()->cars, 7u);
    EXPECT_EQ(searches.load(), 1);
}

}  // namespace
}  // namespace korvane
