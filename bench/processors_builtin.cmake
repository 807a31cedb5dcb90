# The built-in processors at 96 kHz on eight channels, each as a share of one
# core per channel beside a plain copy of the same blocks: the look-ahead
# limiter, and the dither with and without noise shaping.
if(TARGET engine_processors_builtin)
  sonmira_bench(limiter SOURCES ${CMAKE_CURRENT_LIST_DIR}/LimiterBench.cpp LIBS engine_processors_builtin)
  sonmira_bench(dither SOURCES ${CMAKE_CURRENT_LIST_DIR}/DitherBench.cpp LIBS engine_processors_builtin)
endif()
