#pragma once

#include <filesystem>
#include <memory>

#include "games/registry.h"
#include "games/shared_pages_reader.h"

namespace korvane::games {

// Assetto Corsa Competizione's pages as one Reading.
Reading convert_acc_pages(const PageCopies& pages);

const PageLayout& acc_layout();

// A reader of Assetto Corsa Competizione's pages in `folder`.
std::unique_ptr<GameReader> make_acc_reader(const std::filesystem::path& folder);

}  // namespace korvane::games
