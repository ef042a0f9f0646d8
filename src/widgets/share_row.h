#pragma once

// The share block under a document: COPY MINE puts the document's share code on the
// clipboard, and a pasted code is taken by USE IT. The same block serves screens and looks;
// its host keeps the state from frame to frame and takes the replacement when one arrives.
//
//   widgets::ShareState& s = studio.share;        // kind and noun "screen"
//   s.document = current_text;
//   widgets::screen_share_panel(s);
//   if (s.replacement) { load(*s.replacement); s.replacement.reset(); }

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::widgets {

struct ShareState {
    std::string kind = "screen";  // the code's kind
    std::string noun = "screen";  // what the messages call it
    std::string document;         // the text COPY MINE shares (read)
    std::string paste;            // the paste field (edited)
    std::string status;           // shown under the block while not empty
    bool status_good = false;     // good colour while set, alarm colour otherwise
    std::optional<std::string> replacement;  // a used code's text, for the host to take
    // Why a decoded text cannot be taken (shown as the status), none when it can; unset: all can.
    std::function<std::optional<std::string>(std::string_view)> refuse;
};

// Whether the paste field holds anything but white space.
bool paste_is_blank(const std::string& paste);

// Pressing COPY MINE and USE IT, without drawing (the block's effects).
void copy_mine(ShareState& state);
void use_paste(ShareState& state);

void screen_share_panel(ShareState& state);

}  // namespace korvane::widgets
