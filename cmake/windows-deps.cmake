# The libraries of the Windows build. fmt (header only) and nlohmann-json come from the host's
# Debian packages through a build-local folder that holds only their two folders, so the
# host's include folder never reaches the cross compiler; GoogleTest is built from the sources
# the googletest package installs; zlib is libz-mingw-w64-dev.
set(host_include "${CMAKE_BINARY_DIR}/host-include")
foreach(dir fmt nlohmann)
  file(COPY /usr/include/${dir} DESTINATION "${host_include}")
endforeach()

add_library(korvane_host_headers INTERFACE)
target_include_directories(korvane_host_headers SYSTEM INTERFACE "${host_include}")
add_library(fmt::fmt ALIAS korvane_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS korvane_host_headers)
target_compile_definitions(korvane_host_headers INTERFACE FMT_HEADER_ONLY)

# libz.a, not the import library of zlib1.dll: the programs must start with no DLL beside them
# (Wine ships a zlib1.dll of its own, which hid this).
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# One program a test, linked whole, run by Wine in a prefix of the build's own.
add_link_options(-static)
# The main thread's stack as large as Linux gives it (Windows' default is 1 MB), so deep but
# bounded recursion behaves alike on both.
add_link_options(-Wl,--stack,8388608)
find_program(KORVANE_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" WINEDEBUG=-all
    ${KORVANE_WINE})
