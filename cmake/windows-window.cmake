# The window side of the Windows build. Dear ImGui and GLFW are compiled here from their Debian
# source packages, the same versions the Linux build links, which scripts/windows-sources.sh
# fetches into the build folder; stb_image_write comes header-only from libstb-dev. The targets
# carry the names the Linux build finds, so the program's own CMake files read alike on both.
set(korvane_window_sources "${CMAKE_BINARY_DIR}/sources")
execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/windows-sources.sh" "${korvane_window_sources}"
                RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "The Debian sources of Dear ImGui and GLFW could not be fetched")
endif()

set(GLFW_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(GLFW_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(GLFW_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(GLFW_INSTALL OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory("${korvane_window_sources}/glfw3" "${CMAKE_BINARY_DIR}/glfw" EXCLUDE_FROM_ALL SYSTEM)

find_package(OpenGL REQUIRED)

set(imgui "${korvane_window_sources}/imgui")
add_library(korvane_imgui STATIC
  ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp ${imgui}/imgui_widgets.cpp
  ${imgui}/imgui_demo.cpp ${imgui}/misc/cpp/imgui_stdlib.cpp
  ${imgui}/backends/imgui_impl_glfw.cpp ${imgui}/backends/imgui_impl_opengl3.cpp)
# <imgui.h>, <imgui_stdlib.h> and <backends/...> as the Debian package's include folder has them.
target_include_directories(korvane_imgui SYSTEM PUBLIC ${imgui} ${imgui}/misc/cpp)
target_link_libraries(korvane_imgui PUBLIC glfw OpenGL::GL gdi32)
# As Debian builds it: C++17, where its mixed enum flags raise no warning.
set_target_properties(korvane_imgui PROPERTIES CXX_STANDARD 17)
add_library(PkgConfig::IMGUI ALIAS korvane_imgui)

# stb_image_write: the header from libstb-dev, its implementation compiled once here.
file(COPY /usr/include/stb/stb_image_write.h DESTINATION "${host_include}/stb")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/stb_image_write.c"
     CONTENT "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(stb STATIC "${CMAKE_BINARY_DIR}/stb_image_write.c")
target_include_directories(stb SYSTEM PUBLIC "${host_include}/stb")
