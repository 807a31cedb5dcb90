# cmake -DSOURCE_DIR=<tree> -DFOLDERS=<folder|...> -P CheckHookInstalls.cmake
#
# A hook's answer is put in place by its subsystem's install function and put
# back by its remove function, which app/wiring calls in layer order; an
# answer installed from anywhere else would change what the program does
# depending on when that code ran. Fails on any file under FOLDERS that calls
# Install( on a hook outside a top-level function named Install…Answers or
# Remove…Answers. Tests (files under a tests/ folder) install only through
# TScopedHook, which puts the previous answer back however a test ends: a
# test that calls Install( itself fails the check too. The scoped form's own
# calls in foundation/base/THook.h and the test of the hook itself
# (foundation/base/tests/HookTest.cpp) are the exceptions.
#
# The tree is formatted by .clang-format, so a top-level function begins with
# a line that starts in the first column and names the function before its
# first parenthesis.

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "CheckHookInstalls: SOURCE_DIR and FOLDERS are required")
endif()
string(REPLACE "|" ";" folders "${FOLDERS}")

set(install_call "(\\.|->)Install[ \t]*\\(")
set(scoped_form "foundation/base/THook.h")
set(hook_test "foundation/base/tests/HookTest.cpp")

set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(REMOVE_ITEM files "${scoped_form}" "${hook_test}")
list(SORT files)

set(problems 0)
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" calls REGEX "${install_call}")
  if(NOT calls)
    continue()
  endif()
  # Read the file line by line: the characters that CMake lists treat
  # specially are replaced first, so that a line stays one list element.
  file(READ "${SOURCE_DIR}/${file}" text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(function "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # A declaration's keywords open no function body.
    if(line MATCHES "^(namespace|class|struct|enum|using|typedef|extern|static_assert|template)[ \t]")
      # nothing
    elseif(line MATCHES "^[A-Za-z_][^(]*[ *&:]([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      set(function "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      set(function "${CMAKE_MATCH_1}")
    endif()
    if(NOT line MATCHES "${install_call}" OR line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(file MATCHES "(^|/)tests/")
      string(STRIP "${line}" shown)
      string(REPLACE "<semicolon>" ";" shown "${shown}")
      message("${file}:${number}: ${shown}")
      message("  installs a hook's answer in a test; tests use TScopedHook")
      math(EXPR problems "${problems} + 1")
    elseif(NOT function MATCHES "^(Install|Remove)[A-Za-z0-9_]*Answers$")
      string(STRIP "${line}" shown)
      string(REPLACE "<semicolon>" ";" shown "${shown}")
      if(function STREQUAL "")
        set(function "no function")
      endif()
      message("${file}:${number}: ${shown}")
      message("  installs a hook's answer in ${function}; only an Install…Answers or Remove…Answers function may")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} hook installation fault(s)")
endif()
message("Hooks installed only by install functions: ${checked} files")
