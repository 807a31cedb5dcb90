# The search for moved media files over a generated tree, cold and warm,
# against find over the same tree, with the time to the first match.
sonmira_bench(media_scanner SOURCES ${CMAKE_CURRENT_LIST_DIR}/MediaScannerBench.cpp LIBS model_medialinks model_formats foundation_testkit)
