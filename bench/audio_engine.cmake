# A queue of pass-through elements against a plain copy of the same blocks.
sonmira_bench(audio_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioQueueBench.cpp LIBS engine_processing)
