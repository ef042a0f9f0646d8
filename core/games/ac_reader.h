#pragma once

#include <filesystem>
#include <memory>

#include "games/registry.h"
#include "games/shared_pages_reader.h"

namespace korvane::games {

// Assetto Corsa's pages as one Reading.
Reading convert_ac_pages(const PageCopies& pages);

const PageLayout& ac_layout();

// A reader of Assetto Corsa's pages in `folder`.
std::unique_ptr<GameReader> make_ac_reader(const std::filesystem::path& folder);

}  // namespace korvane::games
