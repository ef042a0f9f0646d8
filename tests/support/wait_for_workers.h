#pragma once

// The application starts background workers (the catalogue refresh, module downloads) as the
// program does. A test program that runs the application's frames includes this header: the
// process then waits for those workers at its end rather than tear its statics down under them.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/workers.h"

namespace korvane::testing {

class WaitForWorkers : public ::testing::Environment {
public:
    void TearDown() override { korvane::wait_for_workers(std::chrono::seconds(10)); }
};

// One per test program, however many of its sources include this.
inline ::testing::Environment* const k_wait_for_workers = ::testing::AddGlobalTestEnvironment(new WaitForWorkers);

}  // namespace korvane::testing
