# Peak-file building of a long Wave file against a plain sequential read.
sonmira_bench(audio_file_peaks SOURCES ${CMAKE_CURRENT_LIST_DIR}/PeakFileBench.cpp LIBS model_formats)
