# cmake -DSOURCE_DIR=<tree> -DFOLDERS=<a|b|...> -DWIDGET_HEADERS=<dir>
#       [-DEXEMPT=<folder|...>] -P CheckNoWidgets.cmake
#
# The layers below the windows hold no widget: fails on any file under
# FOLDERS (their tests/ included) that includes a header of Qt's widgets
# module (a name in WIDGET_HEADERS, as <QDialog> or <QtWidgets/QDialog>) or
# names a `QWidget*` or `QWidget&`. A question for the user or a window goes
# up through a hook whose interface takes none.
# EXEMPT folders are not read (the test kit's maker of the widget
# application, which only the widget tests compile).

cmake_policy(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT FOLDERS OR NOT WIDGET_HEADERS)
  message(FATAL_ERROR "CheckNoWidgets: SOURCE_DIR, FOLDERS and WIDGET_HEADERS are required")
endif()
string(REPLACE "|" ";" folders "${FOLDERS}")
string(REPLACE "|" ";" exempt "${EXEMPT}")

# The module's class headers: the names without an extension.
file(GLOB names RELATIVE "${WIDGET_HEADERS}" "${WIDGET_HEADERS}/Q*")
list(FILTER names EXCLUDE REGEX "\\.")
if(NOT names)
  message(FATAL_ERROR "CheckNoWidgets: no widget headers in ${WIDGET_HEADERS}")
endif()
list(JOIN names "|" alternatives)
set(include_pattern "^[ \t]*#[ \t]*include[ \t]*<(QtWidgets/)?(${alternatives})(\\.h)?>")
set(name_pattern "QWidget[ \t]*[*&]")

set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.c")
  list(APPEND files ${found})
endforeach()
foreach(folder IN LISTS exempt)
  list(FILTER files EXCLUDE REGEX "^${folder}/")
endforeach()
list(SORT files)

# The line number of a line of the file, for the report.
function(line_number file line out_number)
  file(READ "${SOURCE_DIR}/${file}" text)
  string(FIND "${text}" "${line}" offset)
  string(SUBSTRING "${text}" 0 ${offset} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks number)
  math(EXPR number "${number} + 1")
  set(${out_number} ${number} PARENT_SCOPE)
endfunction()

set(problems 0)
foreach(file IN LISTS files)
  # Only the lines that could be a fault are read.
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "#[ \t]*include[ \t]*<Q|QWidget")
  foreach(line IN LISTS lines)
    if(line MATCHES "${include_pattern}")
      line_number("${file}" "${line}" number)
      message("${file}:${number}: ${line}")
      message("  a layer below the windows includes a header of Qt's widgets module")
      math(EXPR problems "${problems} + 1")
    elseif(line MATCHES "${name_pattern}")
      line_number("${file}" "${line}" number)
      message("${file}:${number}: ${line}")
      message("  a layer below the windows takes a widget; let the layer above choose the window")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} widget fault(s)")
endif()
message("No widgets: ${checked} files")
