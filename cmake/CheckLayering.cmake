# cmake -DSOURCE_DIR=<tree> -DLAYERS=<a|b|...> -DFOLDERS=<a/x|a/y|...>
#       [-DKNOWN_UPWARD=<from/x=to/y|...>] -P CheckLayering.cmake
#
# The tree's top-level folders are its layers, lowest first (LAYERS); each
# holds folders in their own order (FOLDERS, as SONMIRA_LAYERS and
# SONMIRA_FOLDERS of the top CMakeLists.txt). Fails
# - on a folder that lies in no layer, or that stands after a folder of a
#   higher layer in FOLDERS (the list is the layers' order, then each
#   layer's);
# - on any #include that points up that order: a file belongs to the deepest
#   listed folder that holds it (its tests/ included), and may include files
#   of its own folder and of folders listed before it.
# Prints the include graph between the layers. Includes that name no listed
# folder (system and generated headers) are not judged. Folders after the
# last layer's (bench, fuzz) use the whole tree and are checked like the
# others.
# KNOWN_UPWARD names folder pairs whose upward includes are known and on
# their way out (a folder that is moving to a higher layer): they are listed
# but do not fail the check.

cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LayerFolders.cmake")

if(NOT SOURCE_DIR OR NOT LAYERS OR NOT FOLDERS)
  message(FATAL_ERROR "CheckLayering: SOURCE_DIR, LAYERS and FOLDERS are required")
endif()
string(REPLACE "|" ";" layers "${LAYERS}")
string(REPLACE "|" ";" folders "${FOLDERS}")
string(REPLACE "|" ";" known_upward "${KNOWN_UPWARD}")
set(problems 0)
set(known 0)

# The layer of a folder: its first path element, if that is a layer; the
# folders that follow the layers (bench, fuzz) rank after the last one.
function(layer_of folder out_layer out_rank)
  string(REGEX REPLACE "/.*$" "" top "${folder}")
  list(FIND layers "${top}" rank)
  if(rank LESS 0)
    list(LENGTH layers rank)
    set(top "")
  endif()
  set(${out_layer} "${top}" PARENT_SCOPE)
  set(${out_rank} ${rank} PARENT_SCOPE)
endfunction()

set(previous_rank 0)
set(tools_started FALSE)
foreach(folder IN LISTS folders)
  layer_of("${folder}" layer rank)
  if(NOT layer)
    set(tools_started TRUE)
  elseif(tools_started)
    message("${folder}: a folder of the layer '${layer}' after the folders that use the whole tree")
    math(EXPR problems "${problems} + 1")
  endif()
  if(rank LESS previous_rank)
    message("${folder}: listed after a folder of a higher layer; SONMIRA_FOLDERS keeps the layers' order")
    math(EXPR problems "${problems} + 1")
  endif()
  set(previous_rank ${rank})
endforeach()


set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.c")
  list(APPEND files ${found})
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)

set(edges "")
foreach(file IN LISTS files)
  owner_of("${file}" from from_rank)
  layer_of("${from}" from_layer from_layer_rank)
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
    if(to_rank LESS 0)
      continue()
    endif()
    layer_of("${to}" to_layer to_layer_rank)
    if(NOT from_layer STREQUAL to_layer)
      set(edge "${from_layer}>${to_layer}")
      if(NOT from_layer)
        set(edge "${from}>${to_layer}")
      endif()
      list(APPEND edges "${edge}")
    endif()
    if(to_rank GREATER from_rank AND "${from}=${to}" IN_LIST known_upward)
      message("${file}: ${line} (known, until '${from}' moves above '${to}')")
      math(EXPR known "${known} + 1")
    elseif(to_rank GREATER from_rank)
      string(FIND "${text}" "${line}" offset)
      string(SUBSTRING "${text}" 0 ${offset} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      message("${file}:${number}: ${line}")
      message("  '${from}' may not include '${to}', which comes later in the layers' order")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

# The graph between layers: each pair once, with its count of includes.
message("Includes between layers (from -> to: count):")
set(pairs ${edges})
list(REMOVE_DUPLICATES pairs)
list(SORT pairs)
foreach(pair IN LISTS pairs)
  set(count 0)
  foreach(edge IN LISTS edges)
    if(edge STREQUAL pair)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  string(REPLACE ">" " -> " shown "${pair}")
  message("  ${shown}: ${count}")
endforeach()

list(LENGTH files checked)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} layering fault(s)")
endif()
if(known GREATER 0)
  message("Layering: ${checked} files, no include points up but ${known} known one(s)")
else()
  message("Layering: ${checked} files, no include points up")
endif()
