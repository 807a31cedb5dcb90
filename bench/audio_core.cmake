# Sample conversion kernels against memcpy of the same output size.
sonmira_bench(audio_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioConversionBench.cpp LIBS model_audio)
