# What the layering checks share: the folder of the layers' order that a
# path lies in. The caller sets `folders` (SONMIRA_FOLDERS as a list).

# The deepest listed folder that holds the relative path, and its rank in
# `folders` (-1 when none does).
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
