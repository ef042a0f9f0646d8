#pragma once

// A fresh folder under the system's temp folder for one test, removed with everything in it
// at the end, and the small file helpers the tests fill it with.
//
//   testing::TempFolder tmp;
//   tmp.write("data/locales/ru.json", "{}");        // folders made on the way
//   testing::write_file(tmp.path() / "a", "bytes"); // the same, by full path
//   EXPECT_EQ(testing::read_file(tmp.path() / "a"), "bytes");

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::testing {

// Makes the folders on the way (a file in the way leaves it to the write to fail) and
// replaces the file's contents.
inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The whole file, or "" when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFolder {
public:
    // A new folder of a random name: create_directory makes it only when nothing has that
    // name, so two tests never share one.
    TempFolder() {
        std::random_device entropy;
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        for (int attempt = 0; attempt < 100 && !ec; ++attempt) {
            const auto candidate = base / fmt::format("korvane-test-{:08x}{:08x}", entropy(), entropy());
            if (std::filesystem::create_directory(candidate, ec)) {
                path_ = candidate;
                return;
            }
        }
        ADD_FAILURE() << "no temp folder could be made";
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the folder and answers its full path.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view content) const {
        const std::filesystem::path full = path_ / relative;
        write_file(full, content);
        return full;
    }

private:
    std::filesystem::path path_;
};

}  // namespace korvane::testing
