# The global analysis of an hour of 96 kHz 24-bit stereo against reading the
# file and against sox's stats.
if(TARGET engine_analysis)
  sonmira_bench(analysis SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlobalAnalysisBench.cpp
                LIBS engine_analysis model_formats)
endif()
