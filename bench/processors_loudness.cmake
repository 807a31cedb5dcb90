# Loudness and true peak of ten minutes of stereo against libebur128.
if(TARGET engine_processors_loudness)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
  sonmira_bench(processors_loudness SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoudnessBench.cpp
                LIBS engine_processors_loudness PkgConfig::EBUR128)
endif()
