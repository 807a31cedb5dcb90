# A disc image ripped to Wave files through the image drive against bchunk
# splitting the same image.
if(TARGET engine_cd_import)
  sonmira_bench(cd_rip SOURCES ${CMAKE_CURRENT_LIST_DIR}/CdRipBench.cpp LIBS engine_cd_import Qt5::Core)
endif()
