#pragma once

// Touching bytes of a shared mapping that another process may cut short at any moment. On
// Linux a page past the file's new end raises SIGBUS, which would end the program; under
// this guard it ends only the work. (On Windows a section never shrinks while it is held.)
//
//   const bool whole = platform::run_over_mapping([&] { std::memcpy(copy, page, n); });
//
// The work is left by a jump when the mapping fails it, so it must hold nothing that needs
// destroying: plain copies and loads or stores of words, no strings or vectors made inside.

#include <type_traits>
#include <utility>

namespace korvane::platform {

// Whether the work ran to its end; false when the mapping it touched was cut short.
bool run_over_mapping(void (*work)(void*), void* context);

template <class Work>
bool run_over_mapping(Work&& work) {
    return run_over_mapping([](void* c) { (*static_cast<std::remove_reference_t<Work>*>(c))(); },
                            const_cast<void*>(static_cast<const void*>(&work)));
}

}  // namespace korvane::platform
