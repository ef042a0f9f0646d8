#include "platform/console.h"

namespace korvane::platform {

// The standard streams are whatever the shell or the desktop gave the process.
void attach_parent_console() {}

}  // namespace korvane::platform
