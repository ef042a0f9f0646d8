#include "app/drive_script.h"

#include <charconv>

namespace korvane {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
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
    return step;
}

}  // namespace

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
