# Reading a long Wave file into float through the multi-file buffer, against
# a plain sequential read of the same bytes.
sonmira_bench(audio_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioFileReadBench.cpp LIBS audio_formats)
