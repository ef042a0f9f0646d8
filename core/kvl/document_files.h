#pragma once

// Where the user's screen document lives, which build is chosen, the text used when none can
// be read, and the tab object a compiled document is packaged as.
//
//   data folder/screen.kvl           the default build's document
//   data folder/layout.txt           the chosen build's file-name stem
//   data folder/layouts/<stem>.kvl   one document per named build

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kvl/screen_document.h"

namespace korvane::kvl {

// A document file larger than this counts as unreadable.
inline constexpr std::size_t max_document_bytes = 256 * 1024;

// The built-in document shown when no document can be read.
std::string_view starter_document();

std::filesystem::path data_dir_path();
std::filesystem::path layouts_dir();

// The chosen build's name, read again only when the module generation has moved (per thread).
std::optional<std::string> current_build_name();

// The file-name stem of a build name: letters, digits, spaces, "-" and "_" kept, everything
// else "-"; trimmed; at most 48 characters; "unnamed" when nothing is left.
std::string build_file_slug(std::string_view name);

std::filesystem::path document_path();

// The current document's text; the starter document when it cannot be read.
std::string load_document();

using LinePoints = std::vector<std::pair<float, float>>;

// The object behind the STUDIO tab, each user-screen tab and a user screen in a sub-tab.
struct UserScreenTab {
    bool prepared = false;
    std::uint64_t preparation_key = 0;
    std::optional<std::chrono::steady_clock::time_point> prepared_at;
    std::string name;
    std::string text;
    ScreenDocument document;
    std::string kept_text;
    std::optional<std::string> stands_in_for;
    std::optional<std::string> status;
    bool status_alarm = false;  // the status line reports a failure
    std::unordered_map<std::uint64_t, LinePoints> line_cache;
    std::unordered_map<std::uint64_t, std::vector<LinePoints>> path_cache;
    std::size_t screen_index = 0;
};

// The indices of the screens that own a tab: named by `screen` or standing in for a whole tab.
std::vector<std::size_t> tab_owning_screens(const DocumentStatements& statements);

// The i-th tab-owning screen of the current document (the first screen when i is past them).
UserScreenTab compile_saved_screen(std::size_t index);

}  // namespace korvane::kvl
