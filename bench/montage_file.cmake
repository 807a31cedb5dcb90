# Reading and writing montages of 10 x 10 to 100 x 100 tracks and clips: time
# and memory must grow in proportion to the montage.
sonmira_bench(montage_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/MontageFileBench.cpp LIBS model_montage)
