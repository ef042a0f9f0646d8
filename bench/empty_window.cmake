# Not a benchmark: the empty window scripts/measure-frame-cost.sh measures the program beside.
add_executable(empty_window ${CMAKE_CURRENT_SOURCE_DIR}/empty_window.cpp)
target_compile_options(empty_window PRIVATE ${KORVANE_WARNINGS})
target_link_libraries(empty_window PRIVATE PkgConfig::IMGUI stb glfw OpenGL::GL)
