#include "modules/module_list.h"

#include <mutex>

#include "base/version.h"
#include "modules/module_files.h"
#include "net/site.h"

namespace korvane {

namespace {

struct Builtin {
    const char* id;
    const char* name;
    const char* summary;
    const char* about;
    ModuleCost cost;
    ModuleCategory category;
    bool fetched;
    const char* requires_id;
    const char* created;
    const char* updated;
    const char* needs;
    const char* docs_path;
};

constexpr const char* k_authors = "The Korvane developers";

const Builtin k_builtins[] = {
    {"kvl", "KVL Studio", "Write your own screen, and watch it draw itself while you type.",
     "One STUDIO tab: the document you are writing on one side, the screen it draws on the other, "
     "redrawn as you type.\n\n"
     "It takes the place of four older sections — a scratchpad for one formula, a list of kept channels "
     "and a plot of them against distance — because one line of a document, such as a plotted channel, "
     "does the same. Your saved channels and the tyre pack's channels are ready-made lines: press one and "
     "it lands in the document. Every channel, every shape of formula and every kind of line is one press "
     "away.\n\n"
     "The language has arithmetic and trigonometry, comparisons, a choice, three questions about the whole "
     "lap, `best` and `last`, sentences with the car's values in them, four actions, slots kept between "
     "frames and a canvas with eight marks. It has no loops, no recursion and no calls of your own: every "
     "jump in a compiled formula goes forward, so no document can cost a frame.\n\n"
     "It is a module so that a driver who writes no formulas carries none of it.",
     ModuleCost::Light, ModuleCategory::Analysis, false, nullptr, "2026-09-06", "2026-09-08", "", "/modules/docs/"},
    {"tyres", "Tyre and brake channels",
     "Nine ready-made channels about how the car is being driven, kept up to date from the site.",
     "Grip used, trail braking, both feet down at once, coasting and speed per gear: nine written-out "
     "formulas, shown beside your own channels in the studio.\n\n"
     "Change one and the copy becomes yours; the pack itself stays as published.\n\n"
     "It really is a download: data rather than code. It is fetched from the site again whenever your "
     "modules change, so it stays up to date in the background.",
     ModuleCost::Light, ModuleCategory::Analysis, true, "kvl", "2026-09-07", "2026-09-07", "",
     "/modules/docs/#channels"},
    {"circuit", "The Circuit in Three Dimensions",
     "The track at its real width and real elevation, turned and tipped, with everything on it.",
     "Every other map in the program is flat and seen from above. The altitude was always in the game's "
     "own track files; this draws it.\n\n"
     "Turn it, tip it, zoom and drag it, and colour the lap by speed, throttle, brake, gear or height, with "
     "the corners named and the car on it.\n\n"
     "It is not the scenery: the game's model meshes are not drawn. The elevation is drawn larger than life, "
     "and the screen says by how much. The projection is worked out once per move of the camera.",
     ModuleCost::Heavy, ModuleCategory::Analysis, false, nullptr, "2026-09-08", "2026-09-08",
     "Frames. It draws a surface rather than a line, and redraws it while you turn it.", "/modules/#module-circuit"},
    {"logbook", "The Logbook", "RECORDS learns what you changed, and what each evening was worth.",
     "It adds no tab. With it on, the RECORDS screen's list of sessions becomes the logbook: every session "
     "newest first, with a line of your own against each, its best lap, and how far each evening's best lap "
     "moved from the one before in the same car and track; under it, the evenings in the car and track being "
     "driven as a chart.\n\n"
     "It is not a setup comparison: nothing records which setup was on the car in a past session.\n\n"
     "Its notes are one file beside the sessions, so a deleted session takes its note with it.",
     ModuleCost::Light, ModuleCategory::Analysis, false, nullptr, "2026-09-08", "2026-09-08",
     "Sessions on disk, and RECORDS → PAST SESSIONS to look at them on.", "/modules/#module-logbook"},
    {"callout", "Call Outs", "What the engineer would say, on whatever screen you are on.",
     "One line across the top of every screen, carrying the single worst thing the engineer has to say "
     "right now. When there is nothing to say, nothing is drawn.\n\n"
     "How much must be wrong before it speaks, and whether it shows one line or the whole finding with its "
     "reasoning, are your choices. Which finding is worst is the dashboard's own ordering.",
     ModuleCost::Light, ModuleCategory::Analysis, false, nullptr, "2026-09-08", "2026-09-08", "",
     "/modules/#module-callout"},
    {"look", "Look", "Fifteen ways to make it the screen you actually own — palette, sizes, contrast, warmth.",
     "Five palettes, four text sizes, three spacings, square or soft corners, three weights of panel border, "
     "how loud the verdict colours are, how far panels lift, plain or quartered bars, what sits behind the "
     "screens, two switches, and whether headings are capitals.\n\n"
     "It is laid out as two panels of rows whose buttons line up. THE BIG NUMBERS, CONTRAST and WARMTH are "
     "about reading rather than taste. The palettes are the same five as the in-game panel's.\n\n"
     "Verdict thresholds and monospace figures are not offered.",
     ModuleCost::Light, ModuleCategory::Customisation, false, nullptr, "2026-09-07", "2026-09-08", "",
     "/modules/#module-look"},
    {"motion", "Motion", "Everything eased, and the window running at your screen's rate.",
     "The window runs at the display's rate instead of waiting for a change, animations last longer, panels "
     "rise into place and the lap behind the screens drifts.\n\n"
     "GENTLE is half of everything; CALM and QUICK change how long things take. Each of the five movements "
     "— panels rising, the cascade down the page, a panel answering the pointer, the worst reading "
     "breathing, the backdrop drifting — has its own switch.\n\n"
     "Off, none of it runs.",
     ModuleCost::Heavy, ModuleCategory::Visuals, false, nullptr, "2026-09-06", "2026-09-08",
     "Headroom the game is not already using. It costs frames, not memory.", "/modules/#module-motion"},
};

std::string site_base(std::string_view site) {
    const auto parsed = parse_site_address(site);
    if (parsed) return parsed->base();
    std::string text(site);
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::vector<Module> builtin_modules(std::string_view site) {
    const std::string base = site_base(site);
    std::vector<Module> out;
    for (const Builtin& b : k_builtins) {
        Module m;
        m.id = b.id;
        m.name = b.name;
        m.summary = b.summary;
        m.about = b.about;
        m.author = k_authors;
        m.created = b.created;
        m.updated = b.updated;
        m.version = "0.1";
        m.cost = b.cost;
        m.needs = b.needs;
        m.carried = b.fetched ? Carried(Fetched{2, ""}) : Carried(InTheProgram{});
        m.category = b.category;
        m.since = "0.4.8";
        m.docs = base + b.docs_path;
        if (b.requires_id) m.requires_ids.emplace_back(b.requires_id);
        out.push_back(std::move(m));
    }
    return out;
}

const Module* find_module(std::span<const Module> list, std::string_view id) {
    for (const Module& m : list) {
        if (m.id == id) return &m;
    }
    return nullptr;
}

std::vector<Module> merge_catalogue(std::vector<Module> list, const Published& catalogue) {
    for (Module& entry : list) {
        const Module* from = find_module(catalogue.modules, entry.id);
        if (from == nullptr) continue;
        // The program keeps how its own modules arrive and from which version they exist.
        Carried carried = std::move(entry.carried);
        std::string since = std::move(entry.since);
        entry = *from;
        entry.carried = std::move(carried);
        entry.since = std::move(since);
    }
    const VersionNumber program = parse_version(k_program_version);
    for (const Module& m : catalogue.modules) {
        if (find_module(list, m.id) != nullptr || m.since.empty()) continue;
        if (program < parse_version(m.since)) list.push_back(m);
    }
    return list;
}

std::vector<Module> build_module_list(std::string_view site) {
    std::vector<Module> list = builtin_modules(site);
    const auto text = read_module_file(catalogue_path());
    if (!text) return list;
    const auto catalogue = read_catalogue(*text);
    if (!catalogue || catalogue->modules.empty()) return list;
    return merge_catalogue(std::move(list), *catalogue);
}

std::span<const Module> init_module_list() {
    static const std::vector<Module> list = build_module_list(current_net_options().site);
    return list;
}

}  // namespace korvane
