# The master-section window painting its meters and faders as playback
# drives them, against a plain window of the same size.
if(TARGET gui_masterwindow)
  sonmira_bench(master_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/MasterWindowPaintBench.cpp LIBS gui_masterwindow)
endif()
