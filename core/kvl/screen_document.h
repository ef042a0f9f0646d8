#pragma once

// A screen document compiled once: the outline of the statement pass with every formula in
// its runnable form, so drawing and the slot updates only evaluate. Never fails: the lines
// that could not be read are in statements.lines_not_read.

#include <optional>
#include <string_view>
#include <vector>

#include "kvl/compile.h"
#include "kvl/document.h"

namespace korvane::kvl {

struct CompiledPanelLine {
    Sentence sentence;               // empty when the line has no pieces
    std::vector<Formula> numbers;    // a canvas mark's numbers
    std::optional<Formula> formula;  // rows only
    std::optional<Formula> condition;
};

struct ScreenDocument {
    DocumentStatements statements;
    // [screen][panel][line], parallel to statements.screens[s].panels[p].lines[l].
    std::vector<std::vector<std::vector<CompiledPanelLine>>> compiled_screens;
    std::vector<Formula> compiled_remembers;
};

ScreenDocument compile_document(std::string_view text);

// The slot names in declaration order: the names every formula of the document compiles with.
std::vector<std::string> slot_names(const DocumentStatements& statements);

}  // namespace korvane::kvl
