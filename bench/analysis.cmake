# The global analysis of an hour of 96 kHz 24-bit stereo against sox's stats
# and, on one thread, sox's stats with libebur128's loudness and true peak.
if(TARGET engine_analysis)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
  sonmira_bench(analysis SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlobalAnalysisBench.cpp
                LIBS engine_analysis model_formats PkgConfig::EBUR128)
endif()
