# The audio columns of a folder of Wave files, first probed and then from the
# cache, against plain reads and a plain directory listing.
sonmira_bench(file_browser SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileBrowserBench.cpp LIBS gui_filebrowser foundation_testkit)
