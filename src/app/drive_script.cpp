#include "app/drive_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace korvane {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool take_prefix(std::string_view& s, std::string_view prefix) {
    if (s.size() <= prefix.size() || !same_name(s.substr(0, prefix.size()), prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

constexpr std::array<std::pair<std::string_view, int>, 14> k_named_keys{{
    {"Enter", GLFW_KEY_ENTER},
    {"Escape", GLFW_KEY_ESCAPE},
    {"Tab", GLFW_KEY_TAB},
    {"Backspace", GLFW_KEY_BACKSPACE},
    {"Delete", GLFW_KEY_DELETE},
    {"Space", GLFW_KEY_SPACE},
    {"Up", GLFW_KEY_UP},
    {"Down", GLFW_KEY_DOWN},
    {"Left", GLFW_KEY_LEFT},
    {"Right", GLFW_KEY_RIGHT},
    {"Home", GLFW_KEY_HOME},
    {"End", GLFW_KEY_END},
    {"PageUp", GLFW_KEY_PAGE_UP},
    {"PageDown", GLFW_KEY_PAGE_DOWN},
}};

// "2nd 3 · 1:37.356": the count less one and the caption after it; none without an ordinal
// (a count of 0 or one without a caption after it is no ordinal, and stays in the caption).
std::optional<std::pair<std::size_t, std::string_view>> ordinal_prefix(std::string_view argument) {
    const auto space = argument.find(' ');
    if (space == std::string_view::npos || space < 3) return std::nullopt;
    const std::string_view word = argument.substr(0, space);
    const std::string_view suffix = word.substr(word.size() - 2);
    if (suffix != "st" && suffix != "nd" && suffix != "rd" && suffix != "th") return std::nullopt;
    std::size_t n = 0;
    const std::string_view digits = word.substr(0, word.size() - 2);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n == 0 || n > 10000) return std::nullopt;
    const std::string_view caption = trim(argument.substr(space + 1));
    if (caption.empty()) return std::nullopt;
    return std::pair{n - 1, caption};
}

std::expected<DriveStep, std::string> parse_step(std::string_view part) {
    const auto space = part.find(' ');
    if (space == std::string_view::npos) {
        return std::unexpected("a step needs a time and an action: \"" + std::string(part) + "\"");
    }
    DriveStep step;
    const std::string_view time = part.substr(0, space);
    const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), step.at);
    if (ec != std::errc() || end != time.data() + time.size() || !(step.at >= 0) || step.at > 3600) {
        return std::unexpected("not a time in seconds: \"" + std::string(time) + "\"");
    }
    std::string_view rest = trim(part.substr(space + 1));
    const auto gap = rest.find(' ');
    const std::string_view action = rest.substr(0, gap);
    const std::string_view argument = gap == std::string_view::npos ? "" : trim(rest.substr(gap + 1));
    if (action == "shot") {
        step.kind = DriveStep::Kind::Shot;
    } else if (action == "click") {
        step.kind = DriveStep::Kind::Click;
    } else if (action == "screen") {
        step.kind = DriveStep::Kind::Screen;
    } else if (action == "key") {
        step.kind = DriveStep::Kind::Key;
    } else if (action == "type") {
        step.kind = DriveStep::Kind::Type;
    } else if (action == "report") {
        step.kind = DriveStep::Kind::Report;
    } else if (action == "quit") {
        step.kind = DriveStep::Kind::Quit;
    } else {
        return std::unexpected("unknown action \"" + std::string(action) + "\"");
    }
    const bool bare = step.kind == DriveStep::Kind::Report || step.kind == DriveStep::Kind::Quit;
    if (!bare && argument.empty()) {
        return std::unexpected("\"" + std::string(action) + "\" needs an argument");
    }
    step.argument = std::string(argument);
    if (step.kind == DriveStep::Kind::Click) {
        if (const auto nth = ordinal_prefix(argument)) {
            step.nth = nth->first;
            step.argument = std::string(nth->second);
        }
    }
    if (step.kind == DriveStep::Kind::Key) {
        const auto key = parse_drive_key(argument);
        if (!key) return std::unexpected("not a key: \"" + std::string(argument) + "\"");
        step.key = *key;
    }
    return step;
}

std::string_view action_name(DriveStep::Kind kind) {
    switch (kind) {
        case DriveStep::Kind::Shot: return "shot";
        case DriveStep::Kind::Click: return "click";
        case DriveStep::Kind::Screen: return "screen";
        case DriveStep::Kind::Key: return "key";
        case DriveStep::Kind::Type: return "type";
        case DriveStep::Kind::Report: return "report";
        case DriveStep::Kind::Quit: return "quit";
    }
    return "";
}

}  // namespace

std::optional<DriveKey> parse_drive_key(std::string_view name) {
    DriveKey key;
    for (;;) {
        if (take_prefix(name, "Ctrl+")) {
            key.ctrl = true;
        } else if (take_prefix(name, "Shift+")) {
            key.shift = true;
        } else if (take_prefix(name, "Alt+")) {
            key.alt = true;
        } else {
            break;
        }
    }
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) {
            key.key = GLFW_KEY_A + (std::toupper(c) - 'A');
            return key;
        }
        if (std::isdigit(c)) {
            key.key = GLFW_KEY_0 + (c - '0');
            return key;
        }
    }
    for (const auto& [n, code] : k_named_keys) {
        if (same_name(name, n)) {
            key.key = code;
            return key;
        }
    }
    return std::nullopt;
}

std::string drive_ordinal(std::size_t n) {
    const std::size_t tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string DriveStep::describe() const {
    std::string out(action_name(kind));
    if (nth > 0) out += " " + drive_ordinal(nth + 1);
    if (!argument.empty()) out += " " + argument;
    return out;
}

std::expected<std::vector<DriveStep>, std::string> parse_drive_script(std::string_view text) {
    std::vector<DriveStep> steps;
    while (!text.empty()) {
        const auto semi = text.find(';');
        const std::string_view part = trim(text.substr(0, semi));
        text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
        if (part.empty()) {
            continue;
        }
        auto step = parse_step(part);
        if (!step) {
            return std::unexpected(step.error());
        }
        if (!steps.empty() && step->at < steps.back().at) {
            return std::unexpected("the steps' times go backwards");
        }
        steps.push_back(std::move(*step));
        if (steps.size() > 200) {
            return std::unexpected("too many steps");
        }
    }
    return steps;
}

}  // namespace korvane
