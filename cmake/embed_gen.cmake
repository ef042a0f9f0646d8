# Writes a C++ source that carries FILES through the assembler's .incbin (called by
# korvane_embed); fast even for fonts of a megabyte.
set(asm "")
set(table "")
set(decls "")
set(i 0)
foreach(f IN LISTS FILES)
  file(SIZE "${f}" size)
  file(RELATIVE_PATH rel "${ROOT}" "${f}")
  set(sym "korvane_embed_${SYMBOL}_${i}")
  string(APPEND asm "    \".balign 16\\n${sym}:\\n.incbin \\\"${f}\\\"\\n.byte 0\\n\"\n")
  string(APPEND decls "extern \"C\" const unsigned char ${sym}[];\n")
  string(APPEND table "  {\"${rel}\", std::span<const unsigned char>(${sym}, ${size})},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated at build time; do not edit.
#include \"embedded/embedded_file.h\"

__asm__(\".section .rodata\\n\"
${asm}    \".text\\n\");

${decls}
namespace {
const korvane::EmbeddedFile files[] = {
${table}};
}  // namespace

namespace korvane {
std::span<const EmbeddedFile> ${SYMBOL}() { return files; }
}  // namespace korvane
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
