# Cut and paste pairs under a growing undo history against the same edits
# with none.
sonmira_bench(wave_edit_history SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditHistoryBench.cpp LIBS model_document model_formats)
