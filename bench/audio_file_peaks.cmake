# Peak-file building against a plain sequential read of the same audio.
sonmira_bench(audio_file_peaks SOURCES ${CMAKE_CURRENT_LIST_DIR}/PeakFileBench.cpp LIBS audio_file)
