# cmake -DSOURCE_DIR=<tree> -DFOLDERS=<folder|...> -P CheckNoMessages.cmake
#
# Only the command layer decides what the user is told: fails on any file
# under FOLDERS (their tests/ not read) that shows a message itself, by a
# message box, a posted or shown warning, or a question box. Code below the
# windows returns its result (foundation/core/TResult.h) or emits it, and the
# command that asked shows it.

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "CheckNoMessages: SOURCE_DIR and FOLDERS are required")
endif()
string(REPLACE "|" ";" folders "${FOLDERS}")

set(message_calls "ShowError|OkElseShown|StopMessage|ExclamMessage|InfoMessage|AutoCloseMessage_Info|OkCancel|YesNo|WarnUser|PostWarning")
set(call_pattern "(^|[^A-Za-z0-9_])(${message_calls})[ \t]*\\(")

set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.c")
  list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "/tests/")
list(SORT files)

set(problems 0)
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "${call_pattern}")
  # A comment that names a call is no call.
  list(FILTER lines EXCLUDE REGEX "^[ \t]*//")
  if(lines)
    foreach(line IN LISTS lines)
      message("${file}: ${line}")
    endforeach()
    message("  a layer below the commands shows a message; return the result to the command that asked")
    math(EXPR problems "${problems} + 1")
  endif()
endforeach()

list(LENGTH files checked)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} message fault(s)")
endif()
message("No messages below the commands: ${checked} files")
