// Every name from outside that becomes a file or folder name: setup authors and names, car
// and track ids from a page, pack ids from the site, build names, saved-lap parts. Whatever
// the text, each result is one plain name that stays inside its folder on every system.

#include <filesystem>

#include "base/text.h"
#include "fuzz/support/fuzz_target.h"
#include "games/assetto_corsa/setup_files.h"
#include "games/assetto_corsa/track_files.h"
#include "kvl/document_files.h"
#include "modules/module_files.h"
#include "storage/file_name.h"

namespace {

void expect_one_name(std::string_view name, const char* what) {
    using korvane::fuzz::fail;
    if (name.empty() || name.size() > 255 || name == "." || name == "..") fail(what);
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) fail(what);
}

// A name the setup rules made: also no leading dot, no device, whole characters, no ':'.
void expect_setup_name(std::string_view name, const char* what) {
    expect_one_name(name, what);
    if (name.starts_with('.') || name.find(':') != std::string_view::npos) korvane::fuzz::fail(what);
    if (korvane::is_device_name(name.substr(0, name.find('.')))) korvane::fuzz::fail(what);
    for (std::size_t i = 0; i < name.size();) {
        const korvane::Utf8Step c = korvane::utf8_step(name, i);
        if (!c.valid) korvane::fuzz::fail(what);
        i += c.length;
    }
}

}  // namespace

std::vector<std::string> korvane::fuzz::seeds() {
    return {
        std::string("\x05") + "Jo D.Race / Wet",
        std::string("\x00") + "..",
        std::string("\x03") + ".../...",
        std::string("\x01") + "CON",
        std::string("\x02") + "C:x",
        std::string("\x04") + std::string(300, 'a') + "été",
        std::string("\x06") + "a/b",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    // The first byte also splits the text in two, for the names made of two parts.
    const std::size_t split = std::min<std::size_t>(data[0], text.size());
    const std::string_view first = text.substr(0, split);
    const std::string_view second = text.substr(split);

    expect_setup_name(korvane::games::safe_setup_file_name(text), "a safe setup name is not one name");
    expect_setup_name(korvane::games::install_file_name(first, second), "an install name is not one name");
    expect_setup_name(korvane::games::setup_file_name(first, second), "a setup file name is not one name");
    if (korvane::games::safe_setup_file_name(text) != korvane::games::safe_setup_file_name(text)) {
        korvane::fuzz::fail("a safe setup name is not the same twice");
    }
    const std::string finished = korvane::finish_file_name(std::string(text), text, (data[0] & 1) != 0, 64);
    if (finished.size() > 64 + 9 && finished.size() > text.size()) korvane::fuzz::fail("a finished name is too long");
    if (finished.empty() || finished.starts_with('.')) korvane::fuzz::fail("a finished name is empty or hidden");

    const std::string pack = korvane::pack_path(text).filename().string();
    expect_one_name(pack, "a pack file is not one name");
    if (pack.starts_with('.')) korvane::fuzz::fail("a pack file is hidden");
    expect_one_name(korvane::kvl::build_file_slug(text), "a build's file is not one name");
    // Its callers hand it page fields of at most 33 characters, so its length is theirs.
    const std::string sanitized = korvane::sanitize_file_name(text.substr(0, 99));
    expect_one_name(sanitized.empty() ? "_" : sanitized, "a sanitized name is not one name");

    if (korvane::games::is_plain_folder_id(text)) {
        const std::filesystem::path base = "base";
        if ((base / std::string(text)).parent_path() != base) korvane::fuzz::fail("a folder id leaves its folder");
        if (text.find(':') != std::string_view::npos) korvane::fuzz::fail("a folder id holds a drive");
    }
    return 0;
}
