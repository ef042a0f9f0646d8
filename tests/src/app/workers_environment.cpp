// The application starts background workers (the catalogue refresh, module downloads) as the
// program does; the test process waits for them at its end rather than tear its statics down
// under them.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/workers.h"

namespace {

class WaitForWorkers : public ::testing::Environment {
public:
    void TearDown() override { korvane::wait_for_workers(std::chrono::seconds(10)); }
};

[[maybe_unused]] ::testing::Environment* const k_wait = ::testing::AddGlobalTestEnvironment(new WaitForWorkers);

}  // namespace
