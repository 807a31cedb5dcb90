# Shared build rules: warnings, sanitizers, the staged run tree and the
# helpers that every folder uses to declare its library and its tests.

option(SONMIRA_PCH "Parse the standard library and Qt's core headers once per build, not once per file" ON)
if(SONMIRA_PCH AND NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(SONMIRA_PCH OFF)
endif()

find_program(SONMIRA_CCACHE ccache)
if(SONMIRA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${SONMIRA_CCACHE}")
  # The cache keeps objects made with a precompiled header only when told
  # that the header's time stamps and macros may be trusted.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    "${SONMIRA_CCACHE}")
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
# Qt's own exit-time leaks suppressed. The thread sanitizer lets a forked
# child (a death test) start threads although the parent had some: the peak
# reader's pool keeps its threads between builds, and a child made after a
# fork starts its own. The address sanitizer does not follow the thread-local
# storage that libraries loaded at run time make (libcurl's dependencies):
# with this glibc the leak checker's walk of what it followed faults at exit.
set(SONMIRA_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/tsan.supp:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0")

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

# The test programs' own code is compiled without optimisation in a Debug
# build: under the sanitizers a test file's long cases cost the optimiser
# several times what the code under test does, while the code under test,
# in the libraries, keeps the build's own options and every sanitizer check.
set(SONMIRA_TEST_COMPILE_OPTIONS $<$<AND:$<CONFIG:Debug>,$<COMPILE_LANGUAGE:CXX>>:-O0>)
# The optimisation the build's own Debug options give (the last -O in them).
string(REGEX MATCHALL "-O[0-3gs]" _debug_levels "${CMAKE_CXX_FLAGS_DEBUG}")
list(POP_BACK _debug_levels SONMIRA_DEBUG_OPTIMIZATION)
if(NOT SONMIRA_DEBUG_OPTIMIZATION)
  set(SONMIRA_DEBUG_OPTIMIZATION -O0)
endif()

# Precompiled headers: the standard library's, Qt's and GoogleTest's headers
# make up most of what a file compiles. Three sets are built once and shared
# by every library, each for the targets that can take it: the standard
# headers for targets without Qt (where Qt's keywords such as "slots" would
# break plain code), Qt Core's added for targets with Qt, and the common
# widget headers added for targets with Qt Widgets; the test programs have
# the same three with GoogleTest's headers added, made with their options.
# No set is made with a Qt macro defined, since a set made with a macro is
# refused by files compiled without it, and Qt's headers read none of the
# module macros. The one Qt macro its headers do read, QT_NO_DEBUG, comes
# with Qt's targets in every configuration but Debug, so the sets with Qt's
# headers carry it there too.
set(SONMIRA_PCH_QT_DEFINITIONS $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
set(SONMIRA_PCH_STANDARD algorithm array atomic chrono cmath cstdint cstring functional map memory mutex optional
  set string tuple unordered_map utility variant vector)
set(SONMIRA_PCH_QT QtCore/QByteArray QtCore/QDateTime QtCore/QHash QtCore/QList QtCore/QMap QtCore/QObject
  QtCore/QString QtCore/QStringList QtCore/QTimer QtCore/QVariant QtCore/QVector)
set(SONMIRA_PCH_WIDGETS QtGui/QColor QtGui/QFont QtGui/QIcon QtGui/QPainter QtGui/QPixmap QtWidgets/QAction
  QtWidgets/QApplication QtWidgets/QBoxLayout QtWidgets/QLabel QtWidgets/QPushButton QtWidgets/QWidget)
set(SONMIRA_PCH_TESTS gmock/gmock.h gtest/gtest.h)
# What the compiler cache needs to keep objects made with a set: gcc's
# preprocessed form names the set, and clang's set must not record when it
# was made (the fuzz build is clang's).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(SONMIRA_PCH_CACHE_OPTIONS -fpch-preprocess)
else()
  set(SONMIRA_PCH_CACHE_OPTIONS $<$<COMPILE_LANGUAGE:CXX>:-Xclang$<SEMICOLON>-fno-pch-timestamp>)
endif()

# sonmira_precompiled_headers(<target>): the target's C++ files start from the
# shared set that fits it, chosen once every target is known.
function(sonmira_precompiled_headers target)
  if(SONMIRA_PCH)
    set_property(GLOBAL APPEND PROPERTY SONMIRA_PCH_TARGETS ${target})
  endif()
endfunction()

# How much of Qt <target> links, itself or through the libraries it links:
# 0 none, 1 Qt Core (and modules without widgets), 2 Qt Widgets.
function(_sonmira_qt_level target out)
  get_property(_known GLOBAL PROPERTY SONMIRA_QT_LEVEL_${target} SET)
  if(_known)
    get_property(_level GLOBAL PROPERTY SONMIRA_QT_LEVEL_${target})
    set(${out} ${_level} PARENT_SCOPE)
    return()
  endif()
  set(_level 0)
  get_target_property(_type ${target} TYPE)
  set(_libs "")
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_libs ${target} LINK_LIBRARIES)
  endif()
  get_target_property(_interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(_lib IN LISTS _libs _interface)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _lib "${_lib}")
    set(_inner 0)
    if(_lib STREQUAL "Qt5::Widgets")
      set(_inner 2)
    elseif(_lib MATCHES "^Qt5::")
      set(_inner 1)
    elseif(TARGET "${_lib}" AND NOT _lib MATCHES "::")
      _sonmira_qt_level(${_lib} _inner)
    endif()
    if(_inner GREATER _level)
      set(_level ${_inner})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY SONMIRA_QT_LEVEL_${target} ${_level})
  set(${out} ${_level} PARENT_SCOPE)
endfunction()

function(_sonmira_precompiled_set name)
  set(_empty "${CMAKE_BINARY_DIR}/precompiled/Empty.cpp")
  file(WRITE "${_empty}" "// Only the precompiled headers are made of this target.\n")
  add_library(${name} STATIC "${_empty}")
  target_compile_options(${name} PRIVATE ${SONMIRA_PCH_CACHE_OPTIONS})
  set(_headers "")
  foreach(_header IN LISTS ARGN)
    list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:<${_header}$<ANGLE-R>>")
  endforeach()
  target_precompile_headers(${name} PRIVATE ${_headers})
endfunction()

function(sonmira_assign_precompiled_headers)
  get_property(_targets GLOBAL PROPERTY SONMIRA_PCH_TARGETS)
  if(NOT _targets)
    return()
  endif()
  find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets)
  set(_qt_includes "")
  foreach(_module Core Gui Widgets)
    get_target_property(_module_includes Qt5::${_module} INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND _qt_includes ${_module_includes})
  endforeach()
  list(REMOVE_DUPLICATES _qt_includes)
  _sonmira_precompiled_set(sonmira_precompiled_standard ${SONMIRA_PCH_STANDARD})
  _sonmira_precompiled_set(sonmira_precompiled_qt ${SONMIRA_PCH_STANDARD} ${SONMIRA_PCH_QT})
  _sonmira_precompiled_set(sonmira_precompiled_widgets ${SONMIRA_PCH_STANDARD} ${SONMIRA_PCH_QT} ${SONMIRA_PCH_WIDGETS})
  foreach(_set qt widgets)
    target_include_directories(sonmira_precompiled_${_set} SYSTEM PRIVATE ${_qt_includes})
    target_compile_definitions(sonmira_precompiled_${_set} PRIVATE ${SONMIRA_PCH_QT_DEFINITIONS})
  endforeach()
  set(_tests_sets FALSE)
  if(SONMIRA_TESTS)
    # The test programs' own sets, with GoogleTest's headers, made with the
    # test programs' options (a set made with other optimisation is refused).
    find_package(GTest REQUIRED)
    _sonmira_precompiled_set(sonmira_precompiled_tests_standard ${SONMIRA_PCH_STANDARD} ${SONMIRA_PCH_TESTS})
    _sonmira_precompiled_set(sonmira_precompiled_tests_qt ${SONMIRA_PCH_STANDARD} ${SONMIRA_PCH_QT} ${SONMIRA_PCH_TESTS})
    _sonmira_precompiled_set(sonmira_precompiled_tests_widgets ${SONMIRA_PCH_STANDARD} ${SONMIRA_PCH_QT}
      ${SONMIRA_PCH_WIDGETS} ${SONMIRA_PCH_TESTS})
    foreach(_set standard qt widgets)
      target_compile_options(sonmira_precompiled_tests_${_set} PRIVATE ${SONMIRA_TEST_COMPILE_OPTIONS})
      # GoogleTest's own macros, which every test program is compiled with.
      target_link_libraries(sonmira_precompiled_tests_${_set} PRIVATE GTest::gmock GTest::gtest)
    endforeach()
    foreach(_set qt widgets)
      target_include_directories(sonmira_precompiled_tests_${_set} SYSTEM PRIVATE ${_qt_includes})
      target_compile_definitions(sonmira_precompiled_tests_${_set} PRIVATE ${SONMIRA_PCH_QT_DEFINITIONS})
    endforeach()
    set(_tests_sets TRUE)
  endif()
  foreach(_target IN LISTS _targets)
    _sonmira_qt_level(${_target} _level)
    if(_level EQUAL 2)
      set(_set widgets)
    elseif(_level EQUAL 1)
      set(_set qt)
    else()
      set(_set standard)
    endif()
    get_target_property(_test_program ${_target} SONMIRA_TEST_PROGRAM)
    if(_test_program AND _tests_sets)
      set(_set tests_${_set})
    endif()
    target_precompile_headers(${_target} REUSE_FROM sonmira_precompiled_${_set})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${_target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    endif()
  endforeach()
endfunction()
if(SONMIRA_PCH)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL sonmira_assign_precompiled_headers)
endif()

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
  sonmira_precompiled_headers(${target})
endfunction()

# sonmira_tests(<executable> [THREADED] [WIDGET_APPLICATION] [PARTS <n>] [LABELS <labels>...] [LIBS <targets>...]
#               [QT <components>...] [OPTIMIZED_SOURCES <files>...])
# The tests of one folder: every source in its tests/ folder, linked with
# GoogleTest and the shared test main, registered with CTest as one test.
# The shared main makes a core application; the programs of the gui and app
# folders and of fuzz/, and those marked WIDGET_APPLICATION, can make the
# widget application that their tests ask for (foundation/testkit/TestApplication.h),
# and link Qt Widgets for it.
# THREADED says that the program starts a thread (its own code, its tests, a
# thread pool, a device or its callback): it carries the label "threaded",
# and tools/tsan builds and runs exactly the programs with that label.
# PARTS splits a long program into that many tests (<executable>_part<i>),
# each running its share of the cases in a process of its own, so that they
# run side by side; programs labelled x11 run each part on a display of its
# own. OPTIMIZED_SOURCES (in tests/) keep the build's own optimisation: test
# files whose own code does the work, such as a fake that makes every sample
# a case reads. The names of the tests go to <executable>_TESTS.
function(sonmira_tests exe)
  if(NOT SONMIRA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "THREADED;WIDGET_APPLICATION" "TIMEOUT;PARTS" "LABELS;LIBS;QT;SOURCES;OPTIMIZED_SOURCES" ${ARGN})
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
  file(RELATIVE_PATH _folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_WIDGET_APPLICATION OR _folder MATCHES "^(gui|app|fuzz)(/|$)")
    target_sources(${exe} PRIVATE "${CMAKE_SOURCE_DIR}/foundation/testkit/widgets/WidgetTestApplication.cpp")
    sonmira_use_qt(${exe} PRIVATE Widgets)
  endif()
  sonmira_tsan_sees_qt_ordering(${exe})
  target_compile_options(${exe} PRIVATE ${SONMIRA_TEST_COMPILE_OPTIONS})
  set_property(TARGET ${exe} PROPERTY SONMIRA_TEST_PROGRAM TRUE)
  foreach(_source IN LISTS ARG_OPTIMIZED_SOURCES)
    # Its options differ from the tests' precompiled headers', which would
    # be refused.
    set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/tests/${_source}" TARGET_DIRECTORY ${exe} PROPERTIES
      COMPILE_OPTIONS "$<$<CONFIG:Debug>:${SONMIRA_DEBUG_OPTIMIZATION}>" SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
  sonmira_precompiled_headers(${exe})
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
  if(NOT ARG_PARTS OR ARG_PARTS LESS 2)
    add_test(NAME ${exe} COMMAND ${exe})
    set(_tests ${exe})
  else()
    set(_tests "")
    set(_runner "")
    if("x11" IN_LIST ARG_LABELS)
      set(_runner "${CMAKE_SOURCE_DIR}/tools/own-display")
    endif()
    math(EXPR _last "${ARG_PARTS} - 1")
    foreach(_index RANGE ${_last})
      math(EXPR _part "${_index} + 1")
      add_test(NAME ${exe}_part${_part} COMMAND ${_runner} $<TARGET_FILE:${exe}>)
      # GoogleTest's own sharding; a change of ENVIRONMENT keeps it.
      set_tests_properties(${exe}_part${_part} PROPERTIES
        ENVIRONMENT_MODIFICATION "GTEST_TOTAL_SHARDS=set:${ARG_PARTS};GTEST_SHARD_INDEX=set:${_index}"
        COST 1000)
      list(APPEND _tests ${exe}_part${_part})
    endforeach()
  endif()
  set_tests_properties(${_tests} PROPERTIES
    LABELS "${_labels}"
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${SONMIRA_TEST_ENVIRONMENT}")
  set(${exe}_TESTS ${_tests} PARENT_SCOPE)
endfunction()
