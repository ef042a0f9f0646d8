# Helpers that keep every folder's CMakeLists.txt to one or two lines.
#
# The code is split into small static libraries, one a folder, so that a test builds
# only what it links: korvane_<folder> for core/<folder> and src/<folder>.

set(KORVANE_WARNINGS -Wall -Wextra -Wpedantic -Werror)

# korvane_module(<name> [DEPS <targets>...] [SOURCES <files>...])
# A static library of every .cpp below the calling folder (or the SOURCES given).
function(korvane_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(korvane_${name} STATIC ${sources})
  target_compile_options(korvane_${name} PRIVATE ${KORVANE_WARNINGS})
  target_link_libraries(korvane_${name} PUBLIC ${ARG_DEPS})
endfunction()

# korvane_tests(<name> DEPS <targets>... [LINUX_ONLY <files>...] [WINDOWS_ONLY <files>...])
# One GoogleTest program of every *_test.cpp below the calling folder, each test
# registered with ctest. Sources that test one system only (a fake /proc, pipes, fork) are
# named: on their system they make a program of their own, test_<name>_linux or
# test_<name>_windows, whose tests carry that label; elsewhere they are left out.
function(korvane_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;LINUX_ONLY;WINDOWS_ONLY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # The folder's fixtures (sources that are not *_test.cpp) go into every program of it.
  set(fixtures ${sources})
  list(FILTER fixtures EXCLUDE REGEX "_test\\.cpp$")
  foreach(system linux windows)
    string(TOUPPER ${system} key)
    set(only "")
    foreach(f IN LISTS ARG_${key}_ONLY)
      list(APPEND only "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
    endforeach()
    if(NOT only)
      continue()
    endif()
    list(REMOVE_ITEM sources ${only})
    if((system STREQUAL "windows" AND WIN32) OR (system STREQUAL "linux" AND NOT WIN32))
      set(labels ${ARG_LABELS})
      list(APPEND labels ${system})
      korvane_test_program(${name}_${system} "${only};${fixtures}" "${ARG_DEPS}" "${labels}")
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()
  korvane_test_program(${name} "${sources}" "${ARG_DEPS}" "${ARG_LABELS}")
endfunction()

function(korvane_test_program name sources deps labels)
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${KORVANE_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${deps} GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    KORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(fixtures "")
  if(WIN32)
    set(fixtures FIXTURES_REQUIRED wine)  # tests/core/CMakeLists.txt
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "KORVANE_DISCOVERY=loopback:39002" ${fixtures} LABELS "${labels}")
endfunction()

# korvane_fuzz_target(<name> DEPS <targets>... [SOURCES <files>...] [INCLUDES <folders>...])
# tests/fuzz/<name>.cpp, one LLVMFuzzerTestOneInput and its seeds. In the plain build it is a
# GoogleTest program (fuzz_replay_<name>) that runs every seed and every input kept under
# tests/fuzz/regressions/<name>/ through the target; in the fuzz build (KORVANE_FUZZ) it is
# the libFuzzer program fuzz_<name>.
function(korvane_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;INCLUDES" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${ARG_SOURCES})
  if(KORVANE_FUZZ)
    add_executable(fuzz_${name} ${source} ${CMAKE_CURRENT_SOURCE_DIR}/support/seed_writer.cpp)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(target fuzz_${name})
  else()
    add_executable(fuzz_replay_${name} ${source} ${CMAKE_CURRENT_SOURCE_DIR}/support/replay_main.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE GTest::gtest)
    target_compile_options(fuzz_replay_${name} PRIVATE ${KORVANE_WARNINGS})
    target_compile_definitions(fuzz_replay_${name} PRIVATE
      KORVANE_FUZZ_REGRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name}")
    gtest_discover_tests(fuzz_replay_${name} TEST_PREFIX "fuzz.${name}." DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 LABELS fuzz)
    set(target fuzz_replay_${name})
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/core ${ARG_INCLUDES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

# korvane_bench(<name> DEPS <targets>...): a Google Benchmark program of bench/<name>.cpp.
function(korvane_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_compile_options(bench_${name} PRIVATE ${KORVANE_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY KORVANE_BENCHES bench_${name})
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt, so a new
# folder needs no edit of its parent.
function(korvane_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(dir "${child}" DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# korvane_system_sources(<variable>): the calling folder's own .cpp files and those of the
# folder for the system being built for, posix/ on Linux or windows/ on Windows.
function(korvane_system_sources variable)
  if(WIN32)
    set(system_folder windows)
  else()
    set(system_folder posix)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${system_folder}/*.cpp)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
