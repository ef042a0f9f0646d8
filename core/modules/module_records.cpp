#include "modules/module_records.h"

#include <array>
#include <utility>

#include "modules/record_reader.h"

namespace korvane {

using records::as_text;
using records::as_text_list;
using records::fail;
using records::Fields;
using records::Json;
using OrderedJson = nlohmann::ordered_json;

namespace {

constexpr std::array<std::pair<std::string_view, ModuleCost>, 3> k_costs{
    {{"Light", ModuleCost::Light}, {"Some", ModuleCost::Some}, {"Heavy", ModuleCost::Heavy}}};
constexpr std::array<std::pair<std::string_view, ModuleCategory>, 3> k_categories{
    {{"Analysis", ModuleCategory::Analysis},
     {"Visuals", ModuleCategory::Visuals},
     {"Customisation", ModuleCategory::Customisation}}};
constexpr std::array<std::pair<std::string_view, CalloutWhen>, 3> k_whens{
    {{"Serious", CalloutWhen::Serious}, {"Worth", CalloutWhen::Worth}, {"Everything", CalloutWhen::Everything}}};
constexpr std::array<std::pair<std::string_view, CalloutMuch>, 2> k_muches{
    {{"Line", CalloutMuch::Line}, {"Whole", CalloutMuch::Whole}}};

template <typename E, std::size_t N>
std::string_view name_of(const std::array<std::pair<std::string_view, E>, N>& names, E value) {
    for (const auto& [text, e] : names) {
        if (e == value) return text;
    }
    return names[0].first;
}

template <typename E, std::size_t N>
E variant_of(const Json& value, const std::array<std::pair<std::string_view, E>, N>& names,
             std::string_view field) {
    return records::as_variant<E>(value, std::span<const std::pair<std::string_view, E>>(names), field);
}

std::string text_or_empty(const Fields& f, std::size_t i) {
    const Json* v = f.optional(i);
    return v ? as_text(*v, f.name(i)) : std::string();
}

Carried carried_from(const Json& value) {
    if (value.is_object() && value.size() == 1 && value.begin().key() == "Fetched" &&
        !value.begin().value().is_null()) {
        const Fields f(value.begin().value(), {"kb", "sha256"});
        return Fetched{records::as_u32(f.required(0), "kb"), text_or_empty(f, 1)};
    }
    const std::string_view name = records::variant_name(value, "carried");
    if (name == "InTheProgram") return InTheProgram{};
    if (name == "Fetched") fail("missing field `kb`");
    fail("unknown variant `" + std::string(name) + "`");
}

Module module_from(const Json& value) {
    const Fields f(value, {"id", "name", "summary", "about", "author", "created", "updated", "version", "cost",
                           "needs", "carried", "category", "since", "docs", "requires"});
    Module m;
    m.id = as_text(f.required(0), "id");
    m.name = as_text(f.required(1), "name");
    m.summary = as_text(f.required(2), "summary");
    m.about = as_text(f.required(3), "about");
    m.author = as_text(f.required(4), "author");
    m.created = as_text(f.required(5), "created");
    m.updated = as_text(f.required(6), "updated");
    m.version = as_text(f.required(7), "version");
    m.cost = variant_of(f.required(8), k_costs, "cost");
    m.needs = text_or_empty(f, 9);
    m.carried = carried_from(f.required(10));
    m.category = variant_of(f.required(11), k_categories, "category");
    m.since = text_or_empty(f, 12);
    m.docs = as_text(f.required(13), "docs");
    if (const Json* r = f.optional(14)) m.requires_ids = as_text_list(*r, "requires");
    return m;
}

Published published_from(const Json& value) {
    const Fields f(value, {"generated", "modules"});
    Published p;
    p.generated = text_or_empty(f, 0);
    const Json& list = f.required(1);
    if (!list.is_array()) fail("invalid type for `modules`: expected a list of modules");
    for (const Json& m : list) p.modules.push_back(module_from(m));
    return p;
}

Pack pack_from(const Json& value) {
    const Fields f(value, {"id", "name", "version", "about", "channels"});
    return {as_text(f.required(0), "id"), as_text(f.required(1), "name"), as_text(f.required(2), "version"),
            as_text(f.required(3), "about"), records::saved_channels_from(f.required(4), "channels")};
}

Installed installed_from(const Json& value) {
    const Fields f(value, {"downloaded", "enabled"});
    Installed i;
    if (const Json* d = f.optional(0)) i.downloaded = as_text_list(*d, "downloaded");
    if (const Json* e = f.optional(1)) i.enabled = as_text_list(*e, "enabled");
    return i;
}

CalloutSettings callout_from(const Json& value) {
    const Fields f(value, {"when", "much"});
    CalloutSettings s;
    if (const Json* w = f.optional(0)) s.when = variant_of(*w, k_whens, "when");
    if (const Json* m = f.optional(1)) s.much = variant_of(*m, k_muches, "much");
    return s;
}

OrderedJson module_json(const Module& m) {
    OrderedJson j;
    j["id"] = m.id;
    j["name"] = m.name;
    j["summary"] = m.summary;
    j["about"] = m.about;
    j["author"] = m.author;
    j["created"] = m.created;
    j["updated"] = m.updated;
    j["version"] = m.version;
    j["cost"] = cost_name(m.cost);
    j["needs"] = m.needs;
    if (const auto* f = std::get_if<Fetched>(&m.carried)) {
        OrderedJson inner;
        inner["kb"] = f->kb;
        inner["sha256"] = f->sha256;
        j["carried"]["Fetched"] = std::move(inner);
    } else {
        j["carried"] = "InTheProgram";
    }
    j["category"] = category_name(m.category);
    j["since"] = m.since;
    j["docs"] = m.docs;
    j["requires"] = m.requires_ids;
    return j;
}

}  // namespace

bool is_fetched(const Module& module) { return std::holds_alternative<Fetched>(module.carried); }

std::string_view cost_name(ModuleCost cost) { return name_of(k_costs, cost); }
std::string_view category_name(ModuleCategory category) { return name_of(k_categories, category); }
std::string_view callout_when_name(CalloutWhen when) { return name_of(k_whens, when); }
std::string_view callout_much_name(CalloutMuch much) { return name_of(k_muches, much); }

std::expected<Module, std::string> read_module(std::string_view text) {
    return records::read_record<Module>(text, module_from);
}
std::expected<Published, std::string> read_catalogue(std::string_view text) {
    return records::read_record<Published>(text, published_from);
}
std::expected<Pack, std::string> read_pack(std::string_view text) {
    return records::read_record<Pack>(text, pack_from);
}
std::expected<Installed, std::string> read_installed_record(std::string_view text) {
    return records::read_record<Installed>(text, installed_from);
}
std::expected<CalloutSettings, std::string> read_callout_record(std::string_view text) {
    return records::read_record<CalloutSettings>(text, callout_from);
}

std::string catalogue_text(const Published& published) {
    OrderedJson j;
    j["generated"] = published.generated;
    j["modules"] = OrderedJson::array();
    for (const Module& m : published.modules) j["modules"].push_back(module_json(m));
    return records::write_record(j);
}

std::string pack_text(const Pack& pack) {
    OrderedJson j;
    j["id"] = pack.id;
    j["name"] = pack.name;
    j["version"] = pack.version;
    j["about"] = pack.about;
    j["channels"] = records::saved_channels_json(pack.channels);
    return records::write_record(j);
}

std::string installed_text(const Installed& installed) {
    OrderedJson j;
    j["downloaded"] = installed.downloaded;
    j["enabled"] = installed.enabled;
    return records::write_record(j);
}

std::string callout_text(const CalloutSettings& settings) {
    OrderedJson j;
    j["when"] = callout_when_name(settings.when);
    j["much"] = callout_much_name(settings.much);
    return records::write_record(j);
}

}  // namespace korvane
