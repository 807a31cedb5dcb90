# The program's start to its first waveform and its idle wake-ups, against a
# bare Qt window started the same way.
find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets)
sonmira_bench(startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp LIBS Qt5::Widgets)
add_dependencies(bench_startup sonmira)
target_compile_definitions(bench_startup PRIVATE SONMIRA_PROGRAM="$<TARGET_FILE:sonmira>")
target_include_directories(bench_startup PRIVATE ${PROJECT_SOURCE_DIR})
