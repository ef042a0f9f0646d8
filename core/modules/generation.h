#pragma once

#include <atomic>
#include <cstdint>

namespace korvane {

// Raised by one by every change to the installed modules or the module files (and by the
// studio's keep and build actions); readers compare it with the value they last saw and
// redo their work when it has moved. Read and raised from any thread without a lock.
inline std::atomic<std::uint64_t> module_generation{0};

}  // namespace korvane
