#pragma once

// A pull reader over JSON text that remembers where it is, so every fault can be reported
// with its line and column. Records are read straight from the text, without a document
// tree in between.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

class JsonCursor {
public:
    explicit JsonCursor(std::string_view text, std::size_t max_depth = 32);

    // The first fault wins; every later call then fails quietly.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Records a fault at the start of the current token. Always returns false.
    bool fail(std::string_view what);
    bool fail_at(std::size_t offset, std::string_view what);

    // The next token's first byte after white space, or 0 at the end.
    char peek();
    std::size_t offset() const { return pos_; }

    bool read_null();  // consumes `null` when it is next
    bool read_bool(bool& out);
    // A number token, checked against the JSON grammar. `integral` is false when it has a
    // fraction or an exponent.
    bool read_number(std::string_view& token, bool& integral);
    // A string, decoded; fails once it grows past `max_bytes`, naming `what` in the error.
    bool read_string(std::string& out, std::size_t max_bytes, std::string_view what = "text");

    // Objects: begin_object(), then next_member(key) until it returns false; check failed().
    bool begin_object();
    bool next_member(std::string& key, std::size_t max_key_bytes = 256);
    std::size_t key_offset() const { return key_offset_; }  // where the last member name began
    // Arrays: begin_array(), then next_item() until it returns false; check failed().
    bool begin_array();
    bool next_item();

    // Skips one value of any kind; a key given twice in one of its objects is a fault.
    bool skip_value();

    // Only white space is left.
    bool finish();

    // "line 3, column 7" for a byte offset.
    std::string position_text(std::size_t offset) const;

private:
    void skip_ws();
    bool expect_literal(std::string_view word);
    bool read_hex4(std::uint32_t& out);
    bool enter();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t token_start_ = 0;
    std::size_t depth_ = 0;
    std::size_t key_offset_ = 0;
    std::size_t max_depth_;
    // One entry a level: whether the next member or item is the first of its container.
    std::string first_;
    std::string error_;
};

}  // namespace korvane
