#pragma once

// The records of the module files and downloads: a module's description, the published
// catalogue, a formula-channel pack, the user's installed modules and the call-out choices.
// Each reads from an object with named keys or from an array of its fields in order, and
// writes as two-space-indented JSON with its keys in field order.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "modules/saved_channels.h"

namespace korvane {

enum class ModuleCost { Light, Some, Heavy };
enum class ModuleCategory { Analysis, Visuals, Customisation };

struct InTheProgram {
    bool operator==(const InTheProgram&) const = default;
};

struct Fetched {
    std::uint32_t kb = 0;
    std::string sha256;  // empty: stored without a check

    bool operator==(const Fetched&) const = default;
};

using Carried = std::variant<InTheProgram, Fetched>;

struct Module {
    std::string id;
    std::string name;
    std::string summary;
    std::string about;
    std::string author;
    std::string created;
    std::string updated;
    std::string version;
    ModuleCost cost = ModuleCost::Light;
    std::string needs;
    Carried carried = InTheProgram{};
    ModuleCategory category = ModuleCategory::Analysis;
    std::string since;
    std::string docs;
    std::vector<std::string> requires_ids;  // the JSON key "requires" (a keyword here)

    bool operator==(const Module&) const = default;
};

bool is_fetched(const Module& module);

struct Published {
    std::string generated;
    std::vector<Module> modules;

    bool operator==(const Published&) const = default;
};

struct Pack {
    std::string id;
    std::string name;
    std::string version;
    std::string about;
    std::vector<Saved> channels;

    bool operator==(const Pack&) const = default;
};

struct Installed {
    std::vector<std::string> downloaded;
    std::vector<std::string> enabled;

    bool operator==(const Installed&) const = default;
};

enum class CalloutWhen { Serious, Worth, Everything };
enum class CalloutMuch { Line, Whole };

struct CalloutSettings {
    CalloutWhen when = CalloutWhen::Worth;
    CalloutMuch much = CalloutMuch::Line;

    bool operator==(const CalloutSettings&) const = default;
};

std::expected<Module, std::string> read_module(std::string_view text);
std::expected<Published, std::string> read_catalogue(std::string_view text);
std::expected<Pack, std::string> read_pack(std::string_view text);
std::expected<Installed, std::string> read_installed_record(std::string_view text);
std::expected<CalloutSettings, std::string> read_callout_record(std::string_view text);

std::string catalogue_text(const Published& published);
std::string pack_text(const Pack& pack);
std::string installed_text(const Installed& installed);
std::string callout_text(const CalloutSettings& settings);

std::string_view cost_name(ModuleCost cost);
std::string_view category_name(ModuleCategory category);
std::string_view callout_when_name(CalloutWhen when);
std::string_view callout_much_name(CalloutMuch much);

}  // namespace korvane
