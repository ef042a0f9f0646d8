#include "studio/draft.h"

#include "kvl/document_files.h"
#include "storage/atomic_file.h"
#include "storage/replace_file.h"

namespace korvane::studio {

namespace {

std::optional<std::string> wanted_draft(const std::string& text, const std::string& kept) {
    if (text == kept) return std::nullopt;
    return text;
}

}  // namespace

std::filesystem::path draft_path(const std::filesystem::path& document) {
    std::filesystem::path out = document;
    out += ".draft";
    return out;
}

std::optional<std::string> read_draft(const std::filesystem::path& document) {
    auto text = read_file_bounded(draft_path(document), kvl::max_document_bytes);
    if (!text) return std::nullopt;
    return std::move(*text);
}

void DraftKeeper::step(const std::filesystem::path& document, const std::string& text, const std::string& kept,
                       time_point now) {
    if (text != seen_) {
        seen_ = text;
        changed_at_ = now;
    }
    const std::optional<std::string> wanted = wanted_draft(text, kept);
    if (wanted == stored_) return;
    // Back at the kept text there is nothing to wait for.
    if (wanted && changed_at_ && now - *changed_at_ < pause) return;
    store(document, wanted);
}

void DraftKeeper::flush(const std::filesystem::path& document, const std::string& text, const std::string& kept) {
    const std::optional<std::string> wanted = wanted_draft(text, kept);
    if (wanted != stored_) store(document, wanted);
}

void DraftKeeper::store(const std::filesystem::path& document, const std::optional<std::string>& wanted) {
    const std::filesystem::path path = draft_path(document);
    if (wanted) {
        // A draft that cannot be written is tried again on the next change or on close.
        if (!try_replace_file(path, *wanted)) return;
    } else {
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) return;
    }
    stored_ = wanted;
}

}  // namespace korvane::studio
