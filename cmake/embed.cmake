# korvane_embed(<target> <symbol> <files>...)
# Carries files inside the program: generates a source that defines
#   std::span<const korvane::EmbeddedFile> <symbol>();
# with each file's name (relative to the project root) and bytes, and adds it to <target>.
# The declaration is in "embedded/embedded_file.h"; declare the function yourself
# where it is used: namespace korvane { std::span<const EmbeddedFile> <symbol>(); }
function(korvane_embed target symbol)
  set(files ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp")
  set(abs_files "")
  foreach(f IN LISTS files)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND abs_files "${abs}")
  endforeach()
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DSYMBOL=${symbol} -DROOT=${PROJECT_SOURCE_DIR}
            "-DFILES=${abs_files}" -P ${PROJECT_SOURCE_DIR}/cmake/embed_gen.cmake
    DEPENDS ${abs_files} ${PROJECT_SOURCE_DIR}/cmake/embed_gen.cmake
    COMMENT "Embedding ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/core)
endfunction()
