#pragma once

// The search for the game's install folder and the count of its cars and tracks walks Steam's
// libraries and the game's folders: work for a thread of its own, never for the window.

#include <functional>
#include <memory>
#include <optional>

#include "games/assetto_corsa/install.h"

namespace korvane {

class ContentSearch {
public:
    using Search = std::function<InstalledContent()>;

    explicit ContentSearch(Search search);

    // None until the search has answered; the first call starts it on the thread
    // "install-search". The answer is kept for the life of the process.
    std::optional<InstalledContent> content();

private:
    struct Shared;
    Search search_;
    std::shared_ptr<Shared> shared_;  // also held by the search's thread, which is never joined
};

}  // namespace korvane
