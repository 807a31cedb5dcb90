# cmake -DSOURCE_DIR=<tree> -DFOLDERS=<a|b|...> -P CheckLayering.cmake
#
# Fails on any #include that points up the subsystem order: a file belongs to
# the deepest listed folder that holds it (its tests/ included), and may
# include files of its own folder and of folders listed before it. FOLDERS is
# SONMIRA_FOLDERS of the top CMakeLists.txt, so folders added there are
# checked without further set-up. Includes that name no listed folder
# (system and generated headers) are not judged.

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT FOLDERS)
  message(FATAL_ERROR "CheckLayering: SOURCE_DIR and FOLDERS are required")
endif()
string(REPLACE "|" ";" folders "${FOLDERS}")

# The deepest listed folder that holds the relative path, and its rank.
function(owner_of path out_folder out_rank)
  set(best "")
  set(best_rank -1)
  set(rank 0)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" folder_length)
    string(LENGTH "${best}" best_length)
    string(FIND "${path}" "${folder}/" position)
    if(position EQUAL 0 AND folder_length GREATER best_length)
      set(best "${folder}")
      set(best_rank ${rank})
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_folder} "${best}" PARENT_SCOPE)
  set(${out_rank} ${best_rank} PARENT_SCOPE)
endfunction()

set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.c")
  list(APPEND files ${found})
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)

set(violations 0)
foreach(file IN LISTS files)
  owner_of("${file}" from from_rank)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  if(NOT lines)
    continue()
  endif()
  # For the report the include is found again in the text and its line
  # counted.
  file(READ "${SOURCE_DIR}/${file}" text)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    owner_of("${included}" to to_rank)
    if(to_rank GREATER from_rank)
      string(FIND "${text}" "${line}" offset)
      string(SUBSTRING "${text}" 0 ${offset} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      message("${file}:${number}: ${line}")
      message("  '${from}' may not include '${to}', which comes later in the subsystem order")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point up the subsystem order")
endif()
message("Layering: ${checked} files, no include points up")
