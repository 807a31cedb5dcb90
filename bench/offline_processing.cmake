# Normalizing ten minutes of stereo at 96 kHz against sox --norm, and
# stretching a minute of stereo by 1.25 against the rubberband program.
if(TARGET engine_offline)
  sonmira_bench(offline_processing SOURCES ${CMAKE_CURRENT_LIST_DIR}/OfflineProcessingBench.cpp
                LIBS engine_offline model_document)
endif()
