# Shared build rules: warnings, sanitizers, the staged run tree and the
# helpers that every folder uses to declare its library and its tests.

find_program(SONMIRA_CCACHE ccache)
if(SONMIRA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${SONMIRA_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${SONMIRA_CCACHE}")
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# lld links the large test and fuzz programs several times faster than the
# default linker, and with less memory.
find_program(SONMIRA_LLD ld.lld)
if(SONMIRA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(SONMIRA_SANITIZE AND SONMIRA_TSAN)
  message(FATAL_ERROR "SONMIRA_SANITIZE and SONMIRA_TSAN exclude each other: use two build folders")
endif()
if(SONMIRA_SANITIZE)
  # gcc's undefined leaves out float-to-integer overflow, where stored values
  # read from outside files and settings would slip through.
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
if(SONMIRA_TSAN)
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

if(SONMIRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SONMIRA_FUZZ needs clang (libFuzzer)")
  endif()
  # Coverage for libFuzzer everywhere; the fuzz targets link its runtime.
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_fuzz})
  add_link_options(-fsanitize=address,undefined)
endif()

# The staged run tree: the program finds its helpers, libraries and factory
# data relative to its own folder, exactly as in an installed tree.
set(SONMIRA_STAGE "${CMAKE_BINARY_DIR}/stage")
set(SONMIRA_STAGE_BIN "${SONMIRA_STAGE}/bin")
set(SONMIRA_STAGE_LIBEXEC "${SONMIRA_STAGE}/libexec/sonmira")
set(SONMIRA_STAGE_LIB "${SONMIRA_STAGE}/lib/sonmira")
set(SONMIRA_STAGE_SHARE "${SONMIRA_STAGE}/share/sonmira")
file(MAKE_DIRECTORY ${SONMIRA_STAGE_BIN} ${SONMIRA_STAGE_LIBEXEC} ${SONMIRA_STAGE_LIB} ${SONMIRA_STAGE_SHARE})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${SONMIRA_STAGE_BIN}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${SONMIRA_STAGE_LIB}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

include(GNUInstallDirs)

# The environment of every test: offscreen widgets, and the sanitizers with
# Qt's own exit-time leaks suppressed.
set(SONMIRA_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/tsan.supp:halt_on_error=1:second_deadlock_stack=1")

# sonmira_tsan_sees_qt_ordering(<executable>): in the thread-sanitizer
# build, shows the sanitizer the ordering that Qt's mutexes, queued calls,
# posted events, pooled tasks and thread ends give (Qt is not instrumented).
function(sonmira_tsan_sees_qt_ordering exe)
  if(SONMIRA_TSAN)
    target_sources(${exe} PRIVATE "${CMAKE_SOURCE_DIR}/foundation/testkit/tsan/QtOrdering.cpp")
    target_link_libraries(${exe} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

# sonmira_use_qt(<target> PUBLIC|PRIVATE <components>...): links the Qt
# modules and turns on moc and rcc.
function(sonmira_use_qt target scope)
  if(ARGN)
    find_package(Qt5 5.15 REQUIRED COMPONENTS ${ARGN})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    foreach(c IN LISTS ARGN)
      target_link_libraries(${target} ${scope} Qt5::${c})
    endforeach()
  endif()
endfunction()

# sonmira_library(<target> [QT <components>...] [LIBS <targets>...])
# One static library per folder, made of every source in the folder (not its
# tests/). Includes are written from the source root.
function(sonmira_library target)
  cmake_parse_arguments(ARG "" "" "QT;LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT _sources)
    return()  # a folder whose first sources have not arrived yet
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
  sonmira_use_qt(${target} PUBLIC ${ARG_QT})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# sonmira_tests(<executable> [THREADED] [LABELS <labels>...] [LIBS <targets>...] [QT <components>...])
# The tests of one folder: every source in its tests/ folder, linked with
# GoogleTest and the shared test main, registered with CTest as one test.
# THREADED says that the program starts a thread (its own code, its tests, a
# thread pool, a device or its callback): it carries the label "threaded",
# and tools/tsan builds and runs exactly the programs with that label.
function(sonmira_tests exe)
  if(NOT SONMIRA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "THREADED" "TIMEOUT" "LABELS;LIBS;QT;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(_sources ${ARG_SOURCES})
  else()
    file(GLOB _sources CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
  endif()
  if(NOT _sources)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${exe} ${_sources})
  sonmira_use_qt(${exe} PRIVATE ${ARG_QT})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} foundation_testkit GTest::gmock GTest::gtest)
  sonmira_tsan_sees_qt_ordering(${exe})
  add_test(NAME ${exe} COMMAND ${exe})
  set(_labels unit ${ARG_LABELS})
  if(ARG_THREADED)
    list(APPEND _labels threaded)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # ThreadSanitizer runs the same tests several times slower, and more so on
  # a loaded machine.
  if(SONMIRA_TSAN)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
  endif()
  set_tests_properties(${exe} PROPERTIES
    LABELS "${_labels}"
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${SONMIRA_TEST_ENVIRONMENT}")
endfunction()
