#include "telemetry/json_writer.h"

#include <charconv>

#include "telemetry/json_text.h"

namespace korvane {

namespace {

template <class Int>
void append_int(std::string& out, Int v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

}  // namespace

void JsonWriter::new_line() {
    if (folded(first_.size())) return;
    out_.push_back('\n');
    out_.append(first_.size() * static_cast<std::size_t>(indent_), ' ');
}

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_.push_back(',');
    first_.back() = false;
    new_line();
}

void JsonWriter::open(char bracket) {
    before_value();
    out_.push_back(bracket);
    first_.push_back(true);
}

void JsonWriter::close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty && !folded(first_.size() + 1)) new_line();
    out_.push_back(bracket);
}

void JsonWriter::key(std::string_view name) {
    if (!first_.back()) out_.push_back(',');
    first_.back() = false;
    new_line();
    append_json_string(out_, name);
    out_.push_back(':');
    if (!folded(first_.size())) out_.push_back(' ');
    after_key_ = true;
}

void JsonWriter::value(float v) {
    before_value();
    append_json_float(out_, v);
}

void JsonWriter::value(std::int32_t v) {
    before_value();
    append_int(out_, v);
}

void JsonWriter::value(std::uint32_t v) {
    before_value();
    append_int(out_, v);
}

void JsonWriter::value(std::uint64_t v) {
    before_value();
    append_int(out_, v);
}

void JsonWriter::value(bool v) {
    before_value();
    out_ += v ? "true" : "false";
}

void JsonWriter::value(std::string_view text) {
    before_value();
    append_json_string(out_, text);
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

}  // namespace korvane
