# Data sessions written to libburn's file pseudo-drive and an audio CD written
# as a DDP image, against cp of the same bytes.
if(TARGET engine_cd_devo)
  sonmira_bench(disc SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiscWriteBench.cpp LIBS engine_cd_devo Qt5::Core)
endif()
