# The built-in dither at 96 kHz on 8 channels, as a share of one core per
# channel beside a plain copy of the same buffers.
if(TARGET engine_processors_builtin)
  sonmira_bench(processors_builtin SOURCES ${CMAKE_CURRENT_LIST_DIR}/DitherBench.cpp LIBS engine_processors_builtin)
endif()
