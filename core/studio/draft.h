#pragma once

// The studio's unkept text, kept in a draft beside its document (screen.kvl → screen.kvl.draft)
// so that closing the window or a crash does not lose it. The draft is written once typing has
// paused, and at the latest when the studio closes; it goes as soon as the text is the kept one.
//
//   DraftKeeper keeper(read_draft(path));
//   keeper.step(path, tab.text, tab.kept_text, clock.now());   // every frame
//   keeper.flush(path, tab.text, tab.kept_text);               // on close

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace korvane::studio {

std::filesystem::path draft_path(const std::filesystem::path& document);

// The draft's text; none when there is none or it cannot be read whole.
std::optional<std::string> read_draft(const std::filesystem::path& document);

class DraftKeeper {
public:
    using time_point = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds pause{1000};

    // `on_disk`: what the draft file holds now.
    explicit DraftKeeper(std::optional<std::string> on_disk) : stored_(std::move(on_disk)) {}

    void step(const std::filesystem::path& document, const std::string& text, const std::string& kept,
              time_point now);
    void flush(const std::filesystem::path& document, const std::string& text, const std::string& kept);

private:
    void store(const std::filesystem::path& document, const std::optional<std::string>& wanted);

    std::optional<std::string> stored_;
    std::string seen_;
    std::optional<time_point> changed_at_;
};

}  // namespace korvane::studio
