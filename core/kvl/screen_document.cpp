#include "kvl/screen_document.h"

namespace korvane::kvl {

std::vector<std::string> slot_names(const DocumentStatements& statements) {
    std::vector<std::string> names;
    names.reserve(statements.slots.size());
    for (const SlotDeclaration& slot : statements.slots) names.push_back(slot.name);
    return names;
}

namespace {

CompiledPanelLine compile_line(const PanelLine& line, std::span<const std::string> names) {
    CompiledPanelLine out;
    if (!line.pieces.empty()) {
        if (auto sentence = compile_formula_list(line.pieces, names)) out.sentence = std::move(*sentence);
    }
    for (const std::string& number : line.numbers) {
        if (auto formula = compile_formula(number, names)) out.numbers.push_back(std::move(*formula));
    }
    if (line.kind != PanelLineKind::Sentence && !line.formula.empty()) {
        if (auto formula = compile_formula(line.formula, names)) out.formula = std::move(*formula);
    }
    if (!line.condition.empty()) {
        if (auto condition = compile_formula(line.condition, names)) out.condition = std::move(*condition);
    }
    return out;
}

}  // namespace

ScreenDocument compile_document(std::string_view text) {
    ScreenDocument document;
    document.statements = read_statements(text);
    const std::vector<std::string> names = slot_names(document.statements);
    for (const RememberStatement& remember : document.statements.remembers) {
        if (auto formula = compile_formula(remember.formula, names)) document.compiled_remembers.push_back(std::move(*formula));
    }
    document.compiled_screens.reserve(document.statements.screens.size());
    for (const UserScreen& screen : document.statements.screens) {
        auto& panels = document.compiled_screens.emplace_back();
        panels.reserve(screen.panels.size());
        for (const UserPanel& panel : screen.panels) {
            auto& lines = panels.emplace_back();
            lines.reserve(panel.lines.size());
            for (const PanelLine& line : panel.lines) lines.push_back(compile_line(line, names));
        }
    }
    return document;
}

}  // namespace korvane::kvl
