# The look-ahead limiter at 96 kHz on eight channels against a plain copy of
# the same blocks.
sonmira_bench(processors_builtin SOURCES ${CMAKE_CURRENT_LIST_DIR}/LimiterBench.cpp LIBS engine_processors_builtin)
