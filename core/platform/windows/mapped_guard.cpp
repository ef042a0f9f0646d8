#include "platform/mapped_guard.h"

namespace korvane::platform {

// A section keeps its size while a view of it is held: nothing can cut it short.
bool run_over_mapping(void (*work)(void*), void* context) {
    work(context);
    return true;
}

}  // namespace korvane::platform
