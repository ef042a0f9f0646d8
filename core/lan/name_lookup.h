#pragma once

// A host name looked up on a thread of its own, so the thread that asked keeps its pace.
// The answer is collected by polling; a lookup dropped before it answers is abandoned and
// its thread ends by itself.

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/udp_socket.h"

namespace korvane::lan {

using LookupResult = std::expected<std::vector<platform::SocketAddress>, std::string>;

class NameLookup {
public:
    // Starts looking up `host` for the numeric `port`.
    NameLookup(std::string host, std::string port);
    // The answer once it has come, then nothing again.
    std::optional<LookupResult> poll();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace korvane::lan
